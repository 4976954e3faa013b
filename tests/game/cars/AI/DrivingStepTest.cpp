// The driving step of a combat driver: what it does without a target, the start phase once a
// target is found, how targets are dropped, the line of sight, the chase and a re-enable.
#include <gtest/gtest.h>

#include <cmath>

#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "match/ModeManagers.h"
#include "tests/support/AIRig.h"

namespace {

using namespace platform;
using namespace aitest;

class DrivingStepTest : public ::testing::Test {
protected:
    void SetUp() override { LoadLayers(); }
    World world;
};

TEST_F(DrivingStepTest, WithoutATargetTheCarFollowsTheLoopWithNoStartPhaseAndNoStuckCheck) {
    Loop({{0.0f, 1.0f, 30.0f}, {20.0f, 1.0f, 40.0f}, {-20.0f, 1.0f, 40.0f}});
    EnemyAI& driver = BareCar<EnemyAI>("Enemy0", {0.0f, 0.4f, 0.0f});
    EnemyCarControl& car = Model(driver);
    Steps(world, 300);  // 6 s standing still, longer than NoMoveTime

    EXPECT_FALSE(driver.nemico);
    EXPECT_FLOAT_EQ(car.topSpeed, 30.0f);
    EXPECT_FLOAT_EQ(car.forward, 0.8f);  // the waypoint lies farther than brakeDist
    EXPECT_NEAR(car.turn, 0.0f, 1e-6f);
    EXPECT_TRUE(driver.pathF);
    EXPECT_FALSE(driver.started);
    EXPECT_FLOAT_EQ(driver.exitTime, 1.0f);
    EXPECT_FLOAT_EQ(Dumped(driver, "NoMoveCountDown").AsNumber(), 5.0f);
    EXPECT_FALSE(Force(driver).enabled());

    // A target found: one second of half throttle straight ahead before anything else.
    AllyAI& ally = BareCar<AllyAI>("Ally0", {10.0f, 0.4f, 30.0f});
    ally.SetEnabled(false);
    Steps(world, 1);
    EXPECT_EQ(driver.nemico.Get(), &ally.gameObject());
    EXPECT_TRUE(driver.enemyF);
    EXPECT_FLOAT_EQ(car.forward, 0.5f);
    EXPECT_FLOAT_EQ(car.turn, 0.0f);
    EXPECT_EQ(Force(driver).force, Vector3(0.0f, -5000.0f, 0.0f));
    EXPECT_FALSE(Force(driver).enabled());  // the push is written, never switched on
    int steps = 1;
    while (!driver.started && steps < 100) {
        Steps(world, 1);
        ++steps;
        if (!driver.started) {
            EXPECT_FLOAT_EQ(car.forward, 0.5f);
        }
    }
    EXPECT_GE(steps, 50);
    EXPECT_LE(steps, 51);
    EXPECT_EQ(Force(driver).force, Vector3(0.0f));
    Steps(world, 1);  // now the chase: toward the target at full speed
    EXPECT_FLOAT_EQ(car.forward, 1.0f);
    EXPECT_FLOAT_EQ(car.topSpeed, 120.0f);
    EXPECT_GT(car.turn, 0.0f);
    EXPECT_FALSE(driver.pathF);
}

TEST_F(DrivingStepTest, AnInactiveTargetIsDroppedInTheSameStepAndPickedAgainFromTheList) {
    // A switched-off car stays in the list, so every step picks it and drops it again: the start
    // phase keeps counting down. A destroyed car counts as no target at all.
    struct Case {
        bool deathMatch;
        bool destroy;
        bool countsDown;
    };
    for (const Case c : {Case{true, false, true}, Case{false, false, true}, Case{true, true, false},
                         Case{false, true, false}}) {
        World caseWorld;
        GameObject& match = GameObject::Create(names::kRaceManager);
        match.SetTag(names::kRaceManagerTag);
        if (c.deathMatch) match.AddComponent<RaceManager_DeathMatch>();
        AllyAI& ally = BareCar<AllyAI>("Ally0", {0.0f, 0.4f, 20.0f});
        ally.SetEnabled(false);
        EnemyAI& driver = BareCar<EnemyAI>("Enemy0", {0.0f, 0.4f, 0.0f});
        ASSERT_EQ(driver.isDeathMatch, c.deathMatch);
        Steps(caseWorld, 1);
        ASSERT_EQ(driver.nemico.Get(), &ally.gameObject());

        if (c.destroy) {
            Destroy(ally.gameObject());
        } else {
            ally.gameObject().SetActive(false);
        }
        const float before = driver.exitTime;
        Steps(caseWorld, 3);
        EXPECT_FALSE(driver.nemico) << c.deathMatch << c.destroy;
        EXPECT_FALSE(driver.enemyF);
        EXPECT_EQ(driver.exitTime < before - 0.05f, c.countsDown) << c.deathMatch << c.destroy;
        EXPECT_EQ(driver.listaNemici.size(), 1u);
    }
}

TEST_F(DrivingStepTest, TheTargetIsInSightWhenTheLineCastFirstMeetsAHostileBody) {
    struct Case {
        const char* name;
        bool enemyDriver;  // EnemyAI, else AllyAI
        const char* targetBodyTag;
        bool wallBetween;
        bool searching;
        bool inSight;
    };
    const Case cases[] = {
        {"red sees player one's body", true, names::kPlayerIgnore, false, true, true},
        {"red sees player two's body", true, names::kPlayerIgnore2, false, true, true},
        {"red sees a blue car", true, names::kAlly, false, true, true},
        {"red does not count another red car", true, names::kEnemy, false, true, false},
        {"blue sees a red car", false, names::kEnemy, false, true, true},
        {"blue does not count player one", false, names::kPlayerIgnore, false, true, false},
        {"a wall in between", true, names::kAlly, true, true, false},
        {"not searching", true, names::kAlly, false, false, false},
    };
    for (const Case& c : cases) {
        World caseWorld;
        GameObject& target =
            PlayerStandIn<EnemyCarControl>("Target", "Untagged", c.targetBodyTag, {0.0f, 0.4f, 20.0f});
        if (c.wallBetween) Wall(0.0f, 10.0f, 6.0f, 0.5f);
        CombatDriver* driver = nullptr;
        if (c.enemyDriver) {
            driver = &BareCar<EnemyAI>("Driver", {0.0f, 0.4f, 0.0f});
        } else {
            driver = &BareCar<AllyAI>("Driver", {0.0f, 0.4f, 0.0f});
        }
        Steps(caseWorld, 1);  // past the start
        driver->started = true;
        driver->searching = c.searching;
        driver->nemico = &target;
        Steps(caseWorld, 1);
        EXPECT_EQ(driver->enemyF, c.inSight) << c.name;
    }
}

TEST_F(DrivingStepTest, TheChaseSteersAtTheTargetsGroundPointAndReversesAtFiveMetresBehind) {
    struct Case {
        Vector3 local;  // the target in the car's frame
        float forward;
        float turn;
    };
    const Case cases[] = {
        {{3.0f, 0.0f, 4.0f}, 1.0f, 0.6f},
        {{-3.0f, 5.0f, 4.0f}, 1.0f, -0.6f},  // height does not count
        {{1.0f, 0.0f, -4.99f}, 1.0f, 1.0f / std::sqrt(1.0f + 4.99f * 4.99f)},
        {{3.0f, 0.0f, -5.0f}, -1.0f, -3.0f / std::sqrt(34.0f)},  // 5 m behind: full reverse
        {{-6.0f, 0.0f, -8.0f}, -1.0f, 0.6f},
        {{0.0f, 12.0f, 0.0f}, 1.0f, 0.0f},  // straight above: straight ahead
    };
    AllyAI& driver = BareCar<AllyAI>("Ally0", {5.0f, 0.4f, -3.0f}, 70.0f);
    GameObject& target = GameObject::Create("Target");
    driver.nemico = &target;
    for (const Case& c : cases) {
        target.transform().SetPosition(driver.transform().TransformPoint(c.local));
        driver.moveCar();
        EXPECT_FLOAT_EQ(Model(driver).forward, c.forward) << c.local.x << "," << c.local.z;
        EXPECT_NEAR(Model(driver).turn, c.turn, 1e-5f) << c.local.x << "," << c.local.z;
    }
    driver.nemico = nullptr;
    Model(driver).turn = 0.3f;
    driver.moveCar();  // no target: nothing happens
    EXPECT_FLOAT_EQ(Model(driver).turn, 0.3f);
}

TEST_F(DrivingStepTest, ARedDriverChasesByTheTargetsKind) {
    // Player one's and player two's cars are chased through the cars found at start-up, a blue car
    // through the target itself; anything else is not chased.
    GameObject& one = PlayerStandIn<TevosCarController>("Car0", names::kPlayer, names::kPlayerIgnore,
                                                        {-20.0f, 0.4f, 20.0f});
    GameObject& two = PlayerStandIn<P2_TevosCarController>("Car0_P2", names::kPlayer2, names::kPlayerIgnore2,
                                                           {20.0f, 0.4f, 20.0f});
    AllyAI& ally = BareCar<AllyAI>("Ally0", {0.0f, 0.4f, -20.0f});
    ally.SetEnabled(false);
    GameObject& other =
        PlayerStandIn<EnemyCarControl>("Crate", names::kAlly, names::kAlly, {0.0f, 0.4f, 20.0f});
    EnemyAI& driver = BareCar<EnemyAI>("Enemy0", {0.0f, 0.4f, 0.0f});
    Steps(world, 1);  // past the start
    driver.started = true;
    ASSERT_EQ(driver.listaNemici.size(), 4u);  // the two blue objects, then player one and two

    struct Case {
        GameObject* target;
        float forward;
        bool turnsRight;
    };
    for (const Case& c : {Case{&one, 1.0f, false}, Case{&two, 1.0f, true},
                          Case{&ally.gameObject(), -1.0f, false}, Case{&other, 0.25f, false}}) {
        EnemyCarControl& car = Model(driver);
        car.forward = 0.25f;
        car.turn = 0.0f;
        driver.nemico = c.target;
        Steps(world, 1);
        ASSERT_TRUE(driver.enemyF) << c.target->name();
        EXPECT_FLOAT_EQ(car.forward, c.forward) << c.target->name();
        EXPECT_EQ(car.turn > 0.0f, c.turnsRight) << c.target->name();
        EXPECT_FLOAT_EQ(car.topSpeed, 120.0f);
    }
}

TEST_F(DrivingStepTest, ReEnablingRerunsTheStartUpAndTakesTheChaseSpeedFromTheCurrentTopSpeed) {
    Loop({{0.0f, 1.0f, 30.0f}});
    EnemyAI& driver = BareCar<EnemyAI>("Enemy0", {0.0f, 0.4f, 0.0f});
    Steps(world, 2);  // following the loop: topSpeed is the path speed
    ASSERT_FLOAT_EQ(Model(driver).topSpeed, 30.0f);
    ASSERT_FLOAT_EQ(Dumped(driver, "normalMaxSpeed").AsNumber(), 120.0f);
    driver.started = true;
    driver.exitTime = 0.2f;
    driver.reversing = true;
    Force(driver).SetEnabled(true);
    Force(driver).relativeTorque = {0.0f, 5000.0f, 0.0f};

    driver.SetEnabled(false);
    driver.SetEnabled(true);

    EXPECT_FLOAT_EQ(Dumped(driver, "normalMaxSpeed").AsNumber(), 30.0f);
    EXPECT_FALSE(driver.started);
    EXPECT_FLOAT_EQ(driver.exitTime, 1.0f);
    EXPECT_FALSE(driver.reversing);
    EXPECT_FALSE(Force(driver).enabled());
    EXPECT_EQ(Force(driver).relativeTorque, Vector3(0.0f));

    // The chase now runs at the path speed.
    AllyAI& ally = BareCar<AllyAI>("Ally0", {0.0f, 0.4f, 20.0f});
    ally.SetEnabled(false);
    driver.started = true;
    Steps(world, 1);
    ASSERT_TRUE(driver.enemyF);
    EXPECT_FLOAT_EQ(Model(driver).forward, 1.0f);
    EXPECT_FLOAT_EQ(Model(driver).topSpeed, 30.0f);
}

}  // namespace
