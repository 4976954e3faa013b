// The stuck check and the unstick spin of a combat driver, on a car with a target that does not
// move from where the test puts it.
#include <gtest/gtest.h>

#include "tests/support/AIRig.h"

namespace {

using namespace platform;
using namespace aitest;

class StuckTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLayers();
        AllyAI& ally = BareCar<AllyAI>("Ally0", {30.0f, 0.4f, 30.0f});
        ally.SetEnabled(false);
        driver = &BareCar<EnemyAI>("Enemy0", {0.0f, 0.4f, 0.0f});
        Steps(world, 1);
        driver->started = true;  // past the start phase
    }
    bool Spinning() const {
        const ConstantForce& force = Force(*driver);
        return force.enabled() && force.relativeTorque == Vector3(0.0f, 5000.0f, 0.0f);
    }
    /// Steps until the first spin; the number of steps taken.
    int StepsToFirstSpin() {
        int steps = 0;
        while (!Spinning() && steps < 400) {
            Steps(world, 1);
            ++steps;
        }
        return steps;
    }
    World world;
    EnemyAI* driver = nullptr;
};

TEST_F(StuckTest, FiveSecondsInsideTheBoxStartTheSpinWhichDropsTheTarget) {
    const int steps = StepsToFirstSpin();
    EXPECT_GE(steps, 249);  // NoMoveTime 5 s of steps, from the step that centred the box
    EXPECT_LE(steps, 251);
    EXPECT_FALSE(driver->nemico);
    EXPECT_FALSE(driver->pathF);
    EXPECT_FALSE(driver->enemyF);
}

TEST_F(StuckTest, StayingInsideStartsASpinEveryStepAndTheFirstEndSwitchesTheForceOff) {
    StepsToFirstSpin();
    // Each step picks the target again, and the spin started in that step drops it again.
    for (int i = 0; i < 100; ++i) {
        Steps(world, 1);
        ASSERT_FALSE(driver->nemico) << i;
        ASSERT_TRUE(Spinning()) << i;
    }
    Steps(world, 48);  // 2.96 s after the first spin
    EXPECT_TRUE(Spinning());
    Steps(world, 4);  // past 3 s: the first spin has ended, and every later one ends a step after
    EXPECT_FALSE(Force(*driver).enabled());
    EXPECT_EQ(Force(*driver).relativeTorque, Vector3(0.0f));

    // Out of the box: no new spins, but those started up to here still end, one per step, each
    // dropping the target, for 3 s more.
    driver->transform().SetPosition({5.0f, 0.4f, 0.0f});
    Physics::SyncTransforms();
    Steps(world, 100);
    EXPECT_FALSE(driver->nemico);
    EXPECT_FALSE(Force(*driver).enabled());
    Steps(world, 60);
    EXPECT_TRUE(driver->nemico);
    EXPECT_NEAR(Dumped(*driver, "NoMoveCountDown").AsNumber(), 5.0 - 159 * 0.02, 1e-3);
}

TEST_F(StuckTest, MovingOutOfTheBoxReArmsTheCountdown) {
    Steps(world, 200);                                    // 4 s inside
    driver->transform().SetPosition({0.0f, 0.4f, 0.6f});  // beyond NoMoveSensibility on z only
    Steps(world, 1);
    EXPECT_FLOAT_EQ(Dumped(*driver, "NoMoveCountDown").AsNumber(), 5.0f);
    Steps(world, 200);
    EXPECT_FALSE(Spinning());
    driver->transform().SetPosition({0.0f, 0.4f, 1.0f});  // 0.4 away from the box centre: inside
    Steps(world, 60);
    EXPECT_TRUE(Spinning());
}

}  // namespace
