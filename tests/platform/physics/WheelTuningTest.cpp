// The tuning figures of the default wheel values, driven through the first player car's settings
// (maxTorque 620 per wheel, topSpeed 180, MaxBrakeTorque 2220, maxSteerAngle 45) on a car built like
// its template.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "tests/platform/physics/PhysicsTestUtil.h"
#include "tests/platform/physics/TestCar.h"

namespace platform::test {
namespace {

// Infinity is greater than any finite time, so a comparison such as ASSERT_LT(seconds, kNever)
// passes when the condition came true and fails on a timeout. An upper bound such as
// EXPECT_LE(seconds, 7.0f) fails on a timeout too.
constexpr float kNever = std::numeric_limits<float>::infinity();

class WheelTuningTest : public PhysicsTest {
protected:
    // The car starts at z = -600, which leaves it room to run, and PoweredTurnTest puts its own
    // two cars at z = 0, well away from it. The settling second matters to the creep test, which
    // takes its start position straight after this and would otherwise count the drop onto the
    // springs as movement.
    void SetUp() override {
        Ground(2000.0f);
        car = MakeCar("Car", {0.0f, 0.0f, -600.0f}, layout());
        Steps(50);  // settle on the springs
    }
    // Called from SetUp and not from a constructor, so a derived fixture's override is the one
    // that runs.
    virtual CarLayout layout() const { return {}; }

    /// Steps until done() holds; the seconds it took, or kNever within the limit.
    template <class F>
    float SecondsUntil(F done, float limit) {
        // A step is counted as 0.02 s, so a limit of 20 s gives 1000 steps. done() is called once
        // after each step and not before the first, which lets a test pass a lambda that also
        // samples the car as it goes.
        const int steps = static_cast<int>(limit / 0.02f);
        for (int i = 1; i <= steps; ++i) {
            Steps(1);
            if (done()) return static_cast<float>(i) * 0.02f;
        }
        return kNever;
    }
    // Full throttle stays on after this returns, so a test that sets the steer next turns under
    // power. The helper has to return void, because ASSERT_LT leaves it with a plain return.
    void DriveTo(float kmh) {
        car.driver->forward = 1.0f;
        ASSERT_LT(SecondsUntil([&] { return car.speedKmh() >= kmh; }, 20.0f), kNever);
    }
    static void Report(const char* figure, float value) {
        std::printf("[ figure   ] %s = %.3f\n", figure, value);
    }

    TestCar car;
};

TEST_F(WheelTuningTest, ReachesHundredKilometresAnHourInAboutSevenSecondsAndHoldsTopSpeed) {
    car.driver->forward = 1.0f;
    // The largest slip over both runs below, since the two lambdas share it: 0.03 means the wheel
    // surface ran 3% faster or slower than the car.
    float spin = 0.0f;
    auto rolling = [&] {
        // The driven wheels' surface speed against the car's, above 30 km/h.
        const float v = car.speedKmh() / 3.6f;
        // Near standstill the division by v would turn a tiny difference into a huge ratio, so
        // nothing is sampled below 30 km/h (8.3 m/s).
        if (v < 30.0f / 3.6f) return;
        // Revolutions per minute become radians per second and then metres per second: 100 rpm on
        // a wheel of radius 0.4 is 10.47 rad/s, or 4.19 m/s.
        for (WheelCollider* w : car.wheels)
            spin = std::max(spin, std::fabs(w->rpm() * 2.0f * math::kPi / 60.0f * w->radius - v) / v);
    };
    const float seconds = SecondsUntil(
        [&] {
            rolling();
            return car.speedKmh() >= 100.0f;
        },
        20.0f);
    Report("0-100 km/h s", seconds);
    EXPECT_LE(seconds, 7.0f);
    EXPECT_GT(seconds, 6.0f);
    float peak = 0.0f;
    // The lambda returns false each time, so this runs the full 20 s and its result is dropped;
    // the run is there for the sampling.
    SecondsUntil(
        [&] {
            rolling();
            peak = std::max(peak, car.speedKmh());
            return false;
        },
        20.0f);
    Report("km/h after 20 s more", car.speedKmh());
    Report("driven wheels' largest slip above 30 km/h", spin);
    EXPECT_NEAR(car.speedKmh(), 180.0f, 2.0f);
    EXPECT_LT(peak, 181.0f);  // the motor stops at topSpeed and the wheels do not push on
    EXPECT_LT(spin, 0.03f);
}

TEST_F(WheelTuningTest, BrakesFromHundredToRestWithinAboutThreeSeconds) {
    DriveTo(100.0f);
    car.driver->forward = -1.0f;
    // The foot brake holds until the speed's whole part reaches 0 km/h; the front-left wheel it
    // locks reads exactly 0, so its sign never turns the brake off on the way.
    bool released = false;
    const float seconds = SecondsUntil(
        [&] {
            // The cast cuts towards zero, so 0.9 and -0.9 km/h both count as stopped. The torque
            // is checked just while the whole part is not 0, which keeps the step that ends the
            // loop, where the brake may already be off, out of the check.
            if (static_cast<int>(car.driver->carspeed) != 0 && car.wheels[0]->brakeTorque != 2220.0f)
                released = true;
            return static_cast<int>(car.driver->carspeed) == 0;
        },
        20.0f);
    // From 27.8 m/s, the window of 2.5 to 3.5 s means a mean deceleration of roughly 8 to 11 m/s².
    Report("100-0 km/h s", seconds);
    EXPECT_LE(seconds, 3.5f);
    EXPECT_GT(seconds, 2.5f);
    EXPECT_FALSE(released);
    EXPECT_GT(car.uprightness(), 0.95f);
}

TEST_F(WheelTuningTest, RestsWithoutCreepingAndWakesWhenDriven) {
    const Vector3 start = car.root->transform().position();
    Steps(500);
    const Vector3 end = car.root->transform().position();
    // Height is left out here and has its own, tighter bound below, so sinking on the springs is
    // not mistaken for creeping.
    const float creep = math::Length(Vector3(end.x - start.x, 0.0f, end.z - start.z));
    Report("creep in 10 s m", creep);
    EXPECT_LT(creep, 0.05f);
    EXPECT_NEAR(end.y, start.y, 0.02f);
    car.driver->forward = 1.0f;
    Steps(50);
    EXPECT_GT(car.speedKmh(), 5.0f);  // sleeping never freezes a driven car
}

TEST_F(WheelTuningTest, HandbrakeTurnSkidsWhileStraightDrivingDoesNot) {
    float straight = 0.0f;
    car.driver->forward = 1.0f;
    ASSERT_LT(SecondsUntil(
                  [&] {
                      for (WheelCollider* w : car.wheels) {
                          WheelHit hit;
                          // The slip is read only when the wheel touches something; for a wheel in
                          // the air there is no contact to measure.
                          if (w->GetGroundHit(hit))
                              straight = std::max(straight, std::fabs(hit.sidewaysSlip));
                      }
                      return car.speedKmh() >= 60.0f;
                  },
                  20.0f),
              kNever);
    // The throttle is still at 1 from the run-up, so the skid is made with power, handbrake and
    // full steer together.
    car.driver->handbrake = 1.0f;
    car.driver->turn = 1.0f;
    float rear = 0.0f;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        for (int r = 2; r < 4; ++r) {
            WheelHit hit;
            if (car.wheels[static_cast<std::size_t>(r)]->GetGroundHit(hit))
                rear = std::max(rear, std::fabs(hit.sidewaysSlip));
        }
        // Checked after each of the 100 steps, so the lowered grip has to hold for the whole 2 s
        // of handbrake and not just at its start.
        EXPECT_FLOAT_EQ(car.wheels[3]->sidewaysFriction.stiffness, 0.35f);
    }
    Report("straight sideways slip", straight);
    Report("handbrake rear sideways slip", rear);
    EXPECT_LT(straight, 0.2f);
    EXPECT_GE(rear, 0.8f);
    EXPECT_GT(car.uprightness(), 0.7f);
}

// The parameter goes into playerRules. WithParamInterface is used because the fixture base already
// brings in the test class, which TestWithParam would add a second time.
class FullLockTest : public WheelTuningTest, public ::testing::WithParamInterface<bool> {};

TEST_P(FullLockTest, FullLockTurnAtSixtyDoesNotRollOver) {
    car.driver->playerRules = GetParam();
    DriveTo(60.0f);
    car.driver->turn = 1.0f;
    float lowest = 1.0f;
    float yaw = 0.0f;
    for (int i = 0; i < 400; ++i) {
        Steps(1);
        lowest = std::min(lowest, car.uprightness());
        // Adds up the size of the yaw rate over 8 s to get the radians turned. Without the check
        // on it, a car that ignored the steer would pass by staying upright.
        yaw += std::fabs(car.body->angularVelocity().y) * 0.02f;
    }
    Report(GetParam() ? "full lock (player) lowest up.y" : "full lock (computer) lowest up.y", lowest);
    EXPECT_GT(lowest, 0.8f);
    EXPECT_GT(yaw, math::kPi / 2.0f);  // it really turned
}

INSTANTIATE_TEST_SUITE_P(Rules, FullLockTest, ::testing::Values(true, false),
                         [](const auto& info) { return std::string(info.param ? "Player" : "Computer"); });

struct TurnCase {
    bool player;
    float turn;
};

class PoweredTurnTest : public WheelTuningTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(PoweredTurnTest, FullThrottleTurnsHoldTheirLineBothWays) {
    // From a standstill, full power and a fixed steer: the car goes round without spinning, and a
    // left turn mirrors a right one.
    float yaw[2] = {0.0f, 0.0f};
    float worstDrift = 0.0f;
    // The right-hand car goes first, then its mirror image, starting 200 units away from it along
    // x.
    for (int side = 0; side < 2; ++side) {
        TestCar c = MakeCar(side == 0 ? "Right" : "Left", {side == 0 ? 100.0f : -100.0f, 0.0f, 0.0f});
        c.driver->playerRules = GetParam().player;
        c.driver->topSpeed = 60.0f;
        c.driver->forward = 1.0f;
        c.driver->turn = side == 0 ? GetParam().turn : -GetParam().turn;
        for (int i = 0; i < 750; ++i) {
            Steps(1);
            const Vector3 v = c.body->velocity();
            // The direction of a very small velocity means little, so drift, the angle between the
            // car's heading and its path, is taken only above 2 m/s.
            if (math::Length(v) > 2.0f) {
                worstDrift = std::max(
                    worstDrift, std::fabs(math::SignedAngle(c.root->transform().forward(), v, math::kUp)));
            }
            // The first 250 steps (5 s) are left for getting up to speed. The other 500 samples,
            // each divided by 500, add up to the mean yaw rate over the last 10 s.
            if (i >= 250) yaw[side] += c.body->angularVelocity().y / 500.0f;
        }
    }
    EXPECT_LT(worstDrift, 40.0f);
    EXPECT_GT(yaw[0], 0.2f);
    // A left turn yaws negatively, hence the sign change. The tolerance is relative: at 0.5 rad/s
    // to the right, the left turn may differ by 0.05.
    EXPECT_NEAR(-yaw[1], yaw[0], 0.1f * yaw[0]);
}

INSTANTIATE_TEST_SUITE_P(Turns, PoweredTurnTest,
                         ::testing::Values(TurnCase{true, 0.5f}, TurnCase{true, 1.0f}, TurnCase{false, 0.5f},
                                           TurnCase{false, 1.0f}),
                         [](const auto& info) {
                             // Test names must be unique within a suite, so a second turn value
                             // below 1 would need a name of its own besides HalfLock.
                             return std::string(info.param.player ? "Player" : "Computer") +
                                    (info.param.turn < 1.0f ? "HalfLock" : "FullLock");
                         });

// The counterpart of FullLockTest: the same speed, steer and 400 steps with the mass raised have
// to tip the car over, which shows that the uprightness check can tell a roll from a turn.
class HighCentreOfMassTest : public WheelTuningTest {
protected:
    CarLayout layout() const override {
        CarLayout l;
        l.centerOfMass = Vector3(0.0f, 1.5f, 0.0f);
        return l;
    }
};

TEST_F(HighCentreOfMassTest, AHighCentreOfMassRollsInTheSameTurn) {
    DriveTo(60.0f);
    car.driver->turn = 1.0f;
    float lowest = 1.0f;
    for (int i = 0; i < 400; ++i) {
        Steps(1);
        lowest = std::min(lowest, car.uprightness());
    }
    Report("full lock, centre of mass 1.5 m up: lowest up.y", lowest);
    EXPECT_LT(lowest, 0.3f);
}

}  // namespace
}  // namespace platform::test
