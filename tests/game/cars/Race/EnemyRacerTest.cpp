// The race opponent's driver, one physics step at a time on a car that stands where the test puts
// it: the start phase, the loop after it, the brake zones, the rear check and the sensors' tag rule.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cars/Race/EnemyRacer.h"
#include "platform/core/Log.h"
#include "tests/support/AIRig.h"

namespace {

using namespace platform;
using namespace aitest;

class EnemyRacerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLogVerbose(false);
        LoadLayers();
        Ground();
    }

    /// A racer root tagged "Enemy" at position facing yaw, its body on the Vehicle layer, the vehicle
    /// model switched off (so its speed is whatever the test writes) and the driver with the
    /// template's values; the start-ups have run.
    EnemyRacer& Racer(Vector3 position, float yaw = 0.0f, float exitTime = 20.0f) {
        GameObject& root = GameObject::Create("Racer");
        root.SetTag(names::kEnemy);
        root.transform().SetPositionAndRotation(position, math::Euler(0.0f, yaw, 0.0f));
        auto& model = root.AddComponent<EnemyCarControl>();
        model.SetEnabled(false);
        model.topSpeed = 5.0f;
        GameObject& body = GameObject::Create("Carrozzeria", &root.transform());
        body.SetTag(names::kEnemy);
        body.SetLayer(Layers::NameToLayer("Vehicle"));
        auto& box = body.AddComponent<BoxCollider>();
        box.center = {0.0f, 0.15f, 0.0f};
        box.size = {1.8f, 0.6f, 4.2f};
        EnemyRacer& racer = root.AddComponent<EnemyRacer>();
        racer.nPath = 32;
        racer.sensStart = {0.0f, 0.15f, 0.0f};
        racer.lateral = 0.8f;
        racer.exitTime = exitTime;
        racer.pathMaxSpeed = 60.0f;
        racer.pathDist = 6.0f;
        Physics::SyncTransforms();
        Steps(world, 1);  // the start-ups and the first step
        return racer;
    }
    static EnemyCarControl& Car(EnemyRacer& r) { return *r.GetComponent<EnemyCarControl>(); }
    /// A box trigger tagged "BrakeZone" (its collider is what the racer's body stays in).
    Collider& BrakeZone() {
        GameObject& zone = GameObject::Create("BrakeZone");
        zone.SetTag(names::kBrakeZone);
        zone.SetLayer(Layers::NameToLayer("Ignore Raycast"));
        auto& box = zone.AddComponent<BoxCollider>();
        box.isTrigger = true;
        box.size = {10.0f, 3.0f, 14.0f};
        return box;
    }

    World world;
};

TEST_F(EnemyRacerTest, TheStartPhaseDrivesHalfThrottleStraightThenTheStepThatEndsItDoesNothingElse) {
    Loop({{0.0f, 1.0f, 40.0f}, {20.0f, 1.0f, 40.0f}});
    EnemyRacer& r = Racer({0.0f, 0.4f, 0.0f}, 0.0f, 0.51f);
    EnemyCarControl& car = Car(r);
    EXPECT_TRUE(r.pathF) << "locked onto the loop from the start";
    EXPECT_EQ(r.path.size(), 2u) << "a loop shorter than nPath is taken as it is";
    for (int i = 0; i < 24; ++i) {
        Steps(world, 1);
        ASSERT_FLOAT_EQ(car.forward, 0.5f) << i;
        ASSERT_FLOAT_EQ(car.turn, 0.0f) << i;
        ASSERT_FLOAT_EQ(car.topSpeed, 5.0f) << "the model's own cap while it starts";
    }
    // The step that ends the start phase writes nothing.
    car.forward = 0.25f;
    car.turn = 0.75f;
    Steps(world, 1);
    EXPECT_LT(r.exitTime, 0.0f);
    EXPECT_FLOAT_EQ(car.forward, 0.25f);
    EXPECT_FLOAT_EQ(car.turn, 0.75f);
    // Then the loop: its cap, full throttle, towards waypoint 0 (ahead, a little to the right).
    Steps(world, 1);
    EXPECT_FLOAT_EQ(car.topSpeed, 60.0f);
    EXPECT_FLOAT_EQ(car.forward, 1.0f);
    EXPECT_NEAR(car.turn, 0.0f, 1e-4f);
    r.exitTime = 5.0f;
    Steps(world, 1);
    EXPECT_FLOAT_EQ(car.forward, 1.0f) << "the start phase runs once";
}

TEST_F(EnemyRacerTest, ABrakeZoneBrakesAboveTwentyFiveAndOtherwiseLeavesTheThrottleUntilTheCarLeaves) {
    struct Case {
        const char* name;
        float carspeed;
        float inZone;
    };
    const Case cases[] = {{"40 km/h", 40.0f, -0.1f}, {"20 km/h", 20.0f, 0.6f}, {"exactly 25", 25.0f, 0.6f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop({{0.0f, 1.0f, 40.0f}, {0.0f, 1.0f, 80.0f}});
        EnemyRacer& r = Racer({0.0f, 0.4f, 0.0f}, 0.0f, 0.0f);
        Steps(world, 1);  // past the start phase
        Collider& zone = BrakeZone();
        EnemyCarControl& car = Car(r);
        car.forward = 0.6f;
        car.carspeed = c.carspeed;
        r.OnTriggerStay(zone);
        Steps(world, 1);
        EXPECT_TRUE(r.brakezone);
        EXPECT_FLOAT_EQ(car.forward, c.inZone);
        car.carspeed = 20.0f;
        Steps(world, 3);
        EXPECT_FLOAT_EQ(car.forward, c.inZone) << "at or below 25 the throttle stays as it was";
        r.OnTriggerExit(zone);
        Steps(world, 1);
        EXPECT_FALSE(r.brakezone);
        EXPECT_FLOAT_EQ(car.forward, 1.0f);
        world.Clear();
        Ground();
    }
}

TEST_F(EnemyRacerTest, SomethingCloseBehindMakesItReverseAtFullThrottleWithOppositeSteering) {
    struct Case {
        const char* name;
        const char* tag;
        bool reverses;
    };
    const Case cases[] = {{"a racer just behind", names::kEnemy, true},
                          {"a wall", "Untagged", true},
                          {"a checkpoint", names::kCheckPoint, false},
                          {"the finish line", names::kFinishline, false},
                          {"a round prop", names::kDynamic, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The waypoint lies ahead to the right: the loop steers right, the rear check left.
        Loop({{20.0f, 1.0f, 40.0f}, {0.0f, 1.0f, 80.0f}});
        EnemyRacer& r = Racer({0.0f, 0.4f, 0.0f}, 0.0f, 0.0f);
        Steps(world, 1);
        const float ahead = Car(r).turn;
        ASSERT_GT(ahead, 0.0f);
        // Its front 2.6 m behind this car's centre, within the 3 m check (the car is 4.2 m long).
        GameObject& behind = Box({0.0f, 0.5f, -2.6f - 0.5f}, {1.8f, 1.0f, 1.0f}, "Behind");
        if (std::string(c.tag) != "Untagged") behind.SetTag(c.tag);
        Steps(world, 1);
        EXPECT_FLOAT_EQ(Car(r).forward, c.reverses ? -1.0f : 1.0f);
        EXPECT_NEAR(Car(r).turn, c.reverses ? -ahead : ahead, 1e-4f);
        world.Clear();
        Ground();
    }
}

TEST_F(EnemyRacerTest, TheSensorsLookPastTheGroundThePlayersBodyPropsAndWaypoints) {
    struct Case {
        const char* name;
        const char* tag;
        int avoid;
    };
    const Case cases[] = {{"a wall", "Untagged", 1},
                          {"the ground", names::kTerreno, 0},
                          {"player one's body", names::kPlayerIgnore, 0},
                          {"a round prop", names::kDynamic, 0},
                          {"player two's body", names::kPlayerIgnore2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loop({{0.0f, 1.0f, 60.0f}, {0.0f, 1.0f, 90.0f}});
        EnemyRacer& r = Racer({0.0f, 0.4f, 0.0f}, 0.0f, 0.0f);
        Steps(world, 1);
        // Something 0.5 m ahead of the nose, right of the centre line: the front right ray meets it.
        GameObject& block = Box({0.8f, 0.5f, 2.1f + 0.5f + 0.5f}, {0.4f, 1.0f, 1.0f}, "Block");
        if (std::string(c.tag) != "Untagged") block.SetTag(c.tag);
        Steps(world, 1);
        EXPECT_EQ(Dumped(r, "avoid").AsInt(), c.avoid);
        world.Clear();
        Ground();
    }
}

TEST_F(EnemyRacerTest, AWaypointStraightAboveSteersStraightAheadAlsoInTheRearCheck) {
    Loop({{0.0f, 30.0f, 0.0f}});
    EnemyRacer& r = Racer({0.0f, 0.4f, 0.0f}, 0.0f, 0.0f);
    Car(r).turn = 0.5f;
    Steps(world, 2);
    EXPECT_FLOAT_EQ(Car(r).turn, 0.0f);
    EXPECT_FLOAT_EQ(Car(r).forward, 1.0f);
    Box({0.0f, 0.5f, -2.6f - 0.5f}, {1.8f, 1.0f, 1.0f}, "Behind");
    Steps(world, 1);
    EXPECT_FLOAT_EQ(Car(r).forward, -1.0f);
    EXPECT_FLOAT_EQ(Car(r).turn, 0.0f) << "no steer from a point with no sideways offset";
}

TEST_F(EnemyRacerTest, TheLoopOverridesTheSensorsExceptTheThrottleInASlowBrakeZone) {
    struct Case {
        const char* name;
        bool inZone;
        float carspeed;
        float forward;
    };
    // Something ahead of the right front: the sensors ask for 0.3 and a steer to the left.
    const Case cases[] = {{"outside a brake zone", false, 20.0f, 1.0f},
                          {"in a brake zone at 20 km/h", true, 20.0f, 0.3f},
                          {"in a brake zone at 40 km/h", true, 40.0f, -0.1f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The waypoint lies ahead to the right: the loop steers right.
        Loop({{20.0f, 1.0f, 40.0f}, {0.0f, 1.0f, 80.0f}});
        EnemyRacer& r = Racer({0.0f, 0.4f, 0.0f}, 0.0f, 0.0f);
        Steps(world, 1);
        const float loopTurn = Car(r).turn;
        ASSERT_GT(loopTurn, 0.0f);
        Box({0.8f, 0.5f, 2.1f + 0.5f + 0.5f}, {0.4f, 1.0f, 1.0f}, "Block");
        if (c.inZone) r.OnTriggerStay(BrakeZone());
        Car(r).carspeed = c.carspeed;
        Steps(world, 1);
        ASSERT_GE(Dumped(r, "avoid").AsInt(), 1) << "the sensors saw the block";
        EXPECT_FLOAT_EQ(Car(r).forward, c.forward);
        EXPECT_NEAR(Car(r).turn, loopTurn, 1e-3f) << "the loop's steer always wins";
        world.Clear();
        Ground();
    }
}

}  // namespace
