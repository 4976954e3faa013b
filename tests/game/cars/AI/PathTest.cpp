// The waypoint loop of a combat driver: choosing the waypoint, walking the loop, the speed near a
// waypoint, a waypoint behind the car, and loops shorter than nPath or missing.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/support/AIRig.h"

namespace {

using namespace platform;
using namespace aitest;

// The car stands at (0, 1, 0) facing +Z, level with the waypoints, so distances are exact.
const Vector3 kCarAt{0.0f, 1.0f, 0.0f};

// Most tests here call followPath directly on a BareCar driver and read the result at once, with
// no simulation step between. pathF decides the mode: false picks a waypoint and locks on, true
// walks on from currentPath.
class PathTest : public ::testing::Test {
protected:
    void SetUp() override { LoadLayers(); }
    World world;
};

// Distance alone ranks the waypoints. In the tie case (8, 6) and (-6, 8) both lie 10 m away, so
// index 1 is kept; with (-6, 9) the rival is about 10.8 m away and index 1 wins even through the
// box.
TEST_F(PathTest, AFreeDriverLocksOntoTheNearestVisibleWaypoint) {
    struct Case {
        const char* name;
        std::vector<Vector3> waypoints;
        int nPath;
        bool wallInBetween;
        int chosen;
    };
    const Case cases[] = {
        {"the first is nearest", {{0, 1, 5}, {8, 1, 6}, {-6, 1, 8}}, 32, false, 0},
        {"strictly nearest wins", {{0, 1, 30}, {8, 1, 6}, {-3, 1, 4}}, 32, false, 2},
        {"a tie keeps the lower index", {{0, 1, 30}, {8, 1, 6}, {-6, 1, 8}}, 32, false, 1},
        {"walls do not hide waypoints", {{0, 1, 30}, {8, 1, 6}, {-6, 1, 9}}, 32, true, 1},
        {"a waypoint around the car is not seen", {{0, 1, 30}, {0.5f, 1, 0}, {-6, 1, 8}}, 32, false, 2},
        {"one waypoint: no selection", {{0, 1, 30}, {8, 1, 6}, {-6, 1, 8}}, 1, false, 0},
    };
    for (const Case& c : cases) {
        World caseWorld;
        Loop(c.waypoints);
        if (c.wallInBetween) Box({4.0f, 1.0f, 3.0f}, {3.0f, 3.0f, 0.3f});
        EnemyAI& driver = BareCar<EnemyAI>("Enemy0", kCarAt, 0.0f, c.nPath);
        // Starts away from 0 so that a result of 0 or 1 must have been written by the call. This
        // matters most for nPath 1, where the index has to return to 0 without a search.
        driver.currentPath = 2;
        driver.followPath();
        EXPECT_TRUE(driver.pathF) << c.name;
        EXPECT_EQ(driver.currentPath, c.chosen) << c.name;
        const Vector3 w = c.waypoints[static_cast<std::size_t>(c.chosen)];
        // Steering is the sideways share of the ground distance: for the waypoint at (8, 6) that
        // is 8 / 10 = 0.8. At yaw 0 the car's axes match the world's, so w.x can be used directly.
        EXPECT_NEAR(Model(driver).turn, w.x / std::hypot(w.x, w.z), 1e-6f) << c.name;
    }
}

// The 2.9 and 3.1 m cases bracket pathDist. The wrap must work both when nPath equals the number
// of waypoints and when it is far larger, and a single waypoint follows itself.
TEST_F(PathTest, ALockedDriverAdvancesOneWaypointWhenWithinPathDistAndWraps) {
    struct Case {
        int waypoints;
        int nPath;
        int from;
        float distance;  // to waypoint `from`
        int next;
    };
    for (const Case c : {Case{3, 32, 0, 2.9f, 1}, Case{3, 32, 1, 3.1f, 1}, Case{3, 32, 2, 1.0f, 0},
                         Case{3, 3, 2, 1.0f, 0}, Case{1, 1, 0, 1.0f, 0}}) {
        World caseWorld;
        std::vector<Vector3> points;
        for (int i = 0; i < c.waypoints; ++i)
            points.push_back({20.0f * static_cast<float>(i) - 20.0f, 1.0f, 40.0f});
        // The other points stay at least 40 m away, so the replaced one alone can trigger the
        // advance.
        points[static_cast<std::size_t>(c.from)] = {0.0f, 1.0f, c.distance};
        Loop(points);
        EnemyAI& driver = BareCar<EnemyAI>("Enemy0", kCarAt, 0.0f, c.nPath);
        driver.pathF = true;
        driver.currentPath = c.from;
        driver.followPath();
        EXPECT_EQ(driver.currentPath, c.next) << c.waypoints << " " << c.from << " " << c.distance;
        EXPECT_TRUE(driver.pathF);
    }
}

// Both speed limits are exclusive: at 8 m, 40 and 100 still coast while 40.5 and 99.5 brake with
// full reverse. At 10.5 m the speed does not matter yet, whereas exactly 10 m already counts as
// near.
TEST_F(PathTest, NearTheWaypointTheDriverCoastsAndBrakesOnlyBetweenFortyAndAHundred) {
    struct Case {
        float distance;
        float carspeed;
        float forward;
    };
    const Case cases[] = {
        {10.5f, 70.0f, 0.8f}, {10.0f, 0.0f, 0.0f},  {8.0f, 40.0f, 0.0f},  {8.0f, 40.5f, -1.0f},
        {8.0f, 99.5f, -1.0f}, {8.0f, 100.0f, 0.0f}, {8.0f, 150.0f, 0.0f},
    };
    for (const Case& c : cases) {
        World caseWorld;
        Loop({{0.0f, 1.0f, c.distance}});
        EnemyAI& driver = BareCar<EnemyAI>("Enemy0", kCarAt);
        driver.pathF = true;
        Model(driver).carspeed = c.carspeed;
        driver.followPath();
        EXPECT_FLOAT_EQ(Model(driver).forward, c.forward) << c.distance << " m at " << c.carspeed;
    }
}

// Backing up flips the steering sign: a waypoint at (3, -8) gives -3 / sqrt(73), about -0.35. The
// limit of 5 m is inclusive, so -5.0 reverses while -4.9 is still handled as a waypoint ahead.
TEST_F(PathTest, AWaypointFiveMetresBehindIsReversedToOnlyWithSomethingBehindTheCar) {
    struct Case {
        float behind;  // the waypoint's z
        bool wallBehind;
        float forward;
        float turn;
    };
    // Differs from every forward and turn value the other cases expect, so finding it afterwards
    // shows that the inputs were left alone.
    const float kBefore = 0.7f;
    const Case cases[] = {
        {-8.0f, true, -1.0f, -3.0f / std::sqrt(73.0f)},
        {-8.0f, false, kBefore, kBefore},  // nothing to back away from: the last inputs stay
        {-5.0f, true, -1.0f, -3.0f / std::sqrt(34.0f)},
        {-4.9f, true, 0.0f, 3.0f / std::sqrt(9.0f + 4.9f * 4.9f)},  // not yet behind: steered at, coasting
    };
    for (const Case& c : cases) {
        World caseWorld;
        Loop({{3.0f, 1.0f, c.behind}});
        if (c.wallBehind) Box({0.0f, 1.0f, -3.5f}, {3.0f, 3.0f, 0.2f});
        EnemyAI& driver = BareCar<EnemyAI>("Enemy0", kCarAt);
        driver.pathF = true;
        Model(driver).forward = kBefore;
        Model(driver).turn = kBefore;
        driver.followPath();
        EXPECT_FLOAT_EQ(Model(driver).forward, c.forward) << c.behind << c.wallBehind;
        EXPECT_NEAR(Model(driver).turn, c.turn, 1e-6f) << c.behind << c.wallBehind;
    }
}

TEST_F(PathTest, ALoopShorterThanNPathIsWalkedAsItIs) {
    std::vector<Vector3> points;
    for (int i = 0; i < 10; ++i) {
        const float a = 2.0f * math::kPi * static_cast<float>(i) / 10.0f;
        points.push_back({30.0f * std::sin(a), 1.0f, 30.0f * std::cos(a) - 30.0f});
    }
    Loop(points);
    // Created before the driver because listaNemici is checked below without a step in between;
    // far off and disabled, it just fills the list.
    AllyAI& ally = BareCar<AllyAI>("Ally0", {50.0f, 1.0f, 50.0f});
    ally.SetEnabled(false);
    // Stands 1.5 m from the last waypoint, which is inside pathDist, so the wrap from 9 to 0 can
    // be tested without driving.
    EnemyAI& driver = BareCar<EnemyAI>("Enemy0", points[9] + Vector3(0.0f, 0.0f, 1.5f), 0.0f, 32);

    // The start-up went on past the short loop.
    EXPECT_EQ(driver.path.size(), 10u);
    EXPECT_EQ(driver.listaNemici.size(), 1u);
    EXPECT_TRUE(driver.forzaG);
    EXPECT_FLOAT_EQ(Dumped(driver, "NoMoveCountDown").AsNumber(), 5.0f);

    // Choosing and advancing take separate calls: this one stops at 9 although the car is already
    // close enough to move on.
    driver.followPath();  // free: the nearest of the ten
    EXPECT_EQ(driver.currentPath, 9);
    driver.followPath();  // locked and within pathDist of the last: on to the first
    EXPECT_EQ(driver.currentPath, 0);
    // Used unchecked, 31 would read past the ten entries of path. The test fixes the valid range,
    // not which waypoint is taken.
    driver.currentPath = 31;  // an index from a longer loop
    driver.followPath();
    EXPECT_GE(driver.currentPath, 0);
    EXPECT_LT(driver.currentPath, 10);
}

// Covers both a scene with no path object and one whose path object has no waypoints. pathF must
// stay false, since there is nothing to lock onto.
TEST_F(PathTest, WithoutWaypointsTheLoopLeavesTheInputsAsTheyAre) {
    for (bool emptyPath : {false, true}) {
        World caseWorld;
        if (emptyPath) GameObject::Create(names::kPath);
        EnemyAI& driver = BareCar<EnemyAI>("Enemy0", kCarAt);
        EXPECT_TRUE(driver.path.empty());
        Model(driver).forward = 0.7f;
        Model(driver).turn = -0.4f;
        // Runs the whole driving step, not just followPath, so topSpeed still drops to the path
        // speed while forward and turn keep their values.
        Steps(caseWorld, 3);
        EXPECT_FLOAT_EQ(Model(driver).forward, 0.7f) << emptyPath;
        EXPECT_FLOAT_EQ(Model(driver).turn, -0.4f) << emptyPath;
        EXPECT_FLOAT_EQ(Model(driver).topSpeed, 30.0f) << emptyPath;
        EXPECT_EQ(driver.currentPath, 0);
        EXPECT_FALSE(driver.pathF);
    }
}

// The ground offset is zero here, so dividing x by its length would be 0 / 0; the expected turn is
// a plain 0. Starting from 0.5 shows that the value is really written.
TEST_F(PathTest, AWaypointStraightAboveSteersStraightAhead) {
    Loop({{0.0f, 8.0f, 0.0f}});
    EnemyAI& driver = BareCar<EnemyAI>("Enemy0", kCarAt);
    Model(driver).turn = 0.5f;
    driver.followPath();
    EXPECT_FLOAT_EQ(Model(driver).turn, 0.0f);
    EXPECT_FLOAT_EQ(Model(driver).forward, 0.0f);  // 7 m away: inside brakeDist, standing
}

}  // namespace
