// The eight obstacle rays of a combat driver and the avoidance decision they lead to, checked on a
// car that stands still among a few walls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/AIRig.h"

namespace {

using namespace platform;
using namespace aitest;

// The car stands at the origin facing -Z (its right is -X), its sensors 0.9 m above the ground,
// with the template's sensor values: front rays from 2.2 m ahead, 4 m long; side rays 2 m long
// from +-0.9 m in world x; the rear ray from 2.2 m along world +Z, i.e. from just behind this car.
constexpr float kCarY = 0.4f;

struct Rect {
    float x, z, sizeX, sizeZ;
};
// Walls as seen from above.
const Rect kPostAhead{0.0f, -5.0f, 0.4f, 0.2f};            // front centre ray only
const Rect kWallAheadRight{-0.6f, -5.0f, 1.6f, 0.2f};      // front centre and front right
const Rect kPostFrontRight{-0.9f, -4.0f, 0.3f, 0.2f};      // front right, 1.7 m off
const Rect kWallFrontRight{-1.3f, -4.5f, 1.2f, 0.2f};      // front right and front right angled
const Rect kPostFrontLeft{0.9f, -4.0f, 0.3f, 0.2f};        // front left
const Rect kWallFrontLeft{1.3f, -4.5f, 1.2f, 0.2f};        // front left and front left angled
const Rect kTouchingFrontRight{-0.9f, -2.3f, 0.3f, 0.1f};  // both right rays, nearer than 0.2
const Rect kPostBehind{0.0f, 4.0f, 1.0f, 0.2f};            // rear, 1.7 m off
const Rect kTouchingBehind{0.0f, 2.3f, 1.0f, 0.1f};        // rear, nearer than 0.2
const Rect kRightFlank{-1.05f, 0.0f, 0.1f, 1.0f};          // right side ray
const Rect kLeftFlank{1.05f, 0.0f, 0.1f, 1.0f};            // left side ray

constexpr float kForwardBefore = 0.7f;
constexpr float kTurnBefore = 0.2f;

struct Case {
    const char* name;
    std::vector<Rect> walls;
    float carspeed;
    bool reversingBefore;
    int avoid;
    float forward;
    float turn;
    bool reverses;  // a reverse routine started in this call
};

const Case kCases[] = {
    {"front centre alone: no avoidance", {kPostAhead}, 0.0f, false, 0, kForwardBefore, kTurnBefore, false},
    {"side rays alone count for nothing", {kRightFlank}, 0.0f, false, 0, kForwardBefore, kTurnBefore, false},
    // Standing, rear clear: reverse, steering away from the side sum (-0.5 -> +0.5).
    {"front centre and front right, standing", {kWallAheadRight}, 0.0f, false, 1, -1.0f, 0.5f, true},
    {"front centre and front right, rolling", {kWallAheadRight}, 20.0f, false, 1, -1.0f, kTurnBefore, false},
    {"front centre and rear, no side ray", {kPostAhead, kPostBehind}, 0.0f, false, 1, -1.0f, 1.0f, false},
    {"front right ray alone", {kPostFrontRight}, 20.0f, false, 1, 0.3f, -0.5f, false},
    {"both right rays", {kWallFrontRight}, 20.0f, false, 2, 0.3f, -1.0f, false},
    {"front left ray alone", {kPostFrontLeft}, 20.0f, false, 1, 0.3f, 0.5f, false},
    {"both left rays", {kWallFrontLeft}, 20.0f, false, 2, 0.3f, 1.0f, false},
    {"rear ray alone", {kPostBehind}, 20.0f, false, 1, 0.3f, 0.0f, false},
    // No front-centre hit but a ray nearer than 0.2: reverse, steered by the side rays if any.
    {"near corner: reverse against the side sum", {kTouchingFrontRight}, 20.0f, false, 2, -1.0f, 1.0f, true},
    {"near corner, left side ray: reverse turning by it",
     {kTouchingFrontRight, kLeftFlank},
     20.0f,
     false,
     2,
     -1.0f,
     -1.0f,
     true},
    {"near corner, both side rays: steering kept",
     {kTouchingFrontRight, kLeftFlank, kRightFlank},
     20.0f,
     false,
     2,
     -1.0f,
     kTurnBefore,
     true},
    {"already reversing: no decision", {kWallAheadRight}, 0.0f, true, 1, kForwardBefore, kTurnBefore, false},
    // The last rule applies on top of the decision, reversing or not.
    {"front centre and rear near, standing",
     {kPostAhead, kTouchingBehind},
     0.0f,
     false,
     1,
     0.3f,
     1.0f,
     false},
    {"front centre and rear near, rolling",
     {kPostAhead, kTouchingBehind},
     20.0f,
     false,
     1,
     -1.0f,
     1.0f,
     false},
    {"rear near while reversing", {kTouchingBehind}, 0.0f, true, 1, 0.3f, kTurnBefore, false},
};

TEST(SensorTest, HitPatternsGiveTheAvoidanceDecision) {
    LoadLayers();
    for (const Case& c : kCases) {
        World world;
        for (const Rect& r : c.walls) Wall(r.x, r.z, r.sizeX, r.sizeZ);
        EnemyAI& driver = BareCar<EnemyAI>("Enemy0", {0.0f, kCarY, 0.0f}, 180.0f);
        EnemyCarControl& car = Model(driver);
        car.forward = kForwardBefore;
        car.turn = kTurnBefore;
        car.handbrake = 1.0f;
        car.carspeed = c.carspeed;
        driver.reversing = c.reversingBefore;

        driver.sens();

        EXPECT_EQ(driver.avoid, c.avoid) << c.name;
        EXPECT_FLOAT_EQ(car.forward, c.forward) << c.name;
        EXPECT_FLOAT_EQ(car.turn, c.turn) << c.name;
        EXPECT_FLOAT_EQ(car.handbrake, 0.0f) << c.name;
        EXPECT_EQ(driver.reversing, c.reversingBefore || c.reverses) << c.name;
    }
}

TEST(SensorTest, AReverseLastsRevTimeOfGameTimeAndIsNotRestartedMeanwhile) {
    LoadLayers();
    World world;
    Wall(kWallAheadRight.x, kWallAheadRight.z, kWallAheadRight.sizeX, kWallAheadRight.sizeZ);
    EnemyAI& driver = BareCar<EnemyAI>("Enemy0", {0.0f, kCarY, 0.0f}, 180.0f);
    driver.SetEnabled(false);  // the routine belongs to the component and runs on while it is off
    driver.revTime = 0.5f;
    driver.sens();
    ASSERT_TRUE(driver.reversing);
    Model(driver).forward = 0.25f;  // a later step may overwrite the inputs meanwhile
    driver.sens();                  // and a reversing car makes no new decision
    EXPECT_FLOAT_EQ(Model(driver).forward, 0.25f);
    Steps(world, 24);
    EXPECT_TRUE(driver.reversing);
    Steps(world, 2);
    EXPECT_FALSE(driver.reversing);
}

TEST(SensorTest, TheRearRayStartsAtAnOffsetInWorldAxes) {
    // Facing +Z the offset (0, 0.5, 2.2) puts the rear ray's origin at the front of the car: a post
    // just behind it goes unseen, while the same post seen by a car facing -Z counts.
    LoadLayers();
    struct Turned {
        float yaw;
        float postZ;
        int avoid;
    };
    for (const Turned& t : {Turned{180.0f, 2.3f, 1}, Turned{0.0f, -2.3f, 0}}) {
        World world;
        Wall(0.0f, t.postZ, 1.0f, 0.1f);
        EnemyAI& driver = BareCar<EnemyAI>("Enemy0", {0.0f, kCarY, 0.0f}, t.yaw);
        driver.sens();
        EXPECT_EQ(driver.avoid, t.avoid) << t.yaw;
    }
}

}  // namespace
