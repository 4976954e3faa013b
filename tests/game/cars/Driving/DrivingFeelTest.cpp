// How the cars of the game drive: the three player cars and a computer car, built from their
// templates on a long flat ground and driven through their own controllers (the player cars by the
// keyboard, the computer car by writing its driver inputs), every figure measured step by step.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "cars/Driving/CarVehicle.h"
#include "cars/Driving/TevosCarController.h"
#include "platform/core/Assets.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/data/Json.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace {

using namespace platform;

// Measures how cars built from their templates accelerate, brake, turn, skid and take boost pads,
// and holds the figures to limits. FeelRig puts one car into a scene assembled as JSON, lets it
// settle, passes on the driving inputs and reads speed, angles and slip from body and wheels. The
// tests set inputs, step the world and keep the extremes, since a value read only at the end would
// miss a short peak. Load must come before the inputs and readings, because car, model and body
// are null until then and belong to the latest scene.
constexpr float kStep = 0.02f;
// Stands for a wait that ran out. It exceeds every finite limit, so an upper bound on the seconds
// fails by itself, and "less than kNever" means that the goal was reached.
constexpr float kNever = std::numeric_limits<float>::infinity();

// The player flag decides which components the template overrides switch on, and whether Drive
// writes keys or the model's own inputs.
struct CarCase {
    const char* name;
    bool player;
};

const CarCase kPlayerCars[] = {{"Car0", true}, {"Car1", true}, {"Car2", true}};

/// One car from its template on a flat ground 4 km long (the car starts at its near end, facing
/// along it), driven by the test; optional boost pads lie ahead of it.
class FeelRig {
public:
    explicit FeelRig(World& world) : world_(world) {}
    ~FeelRig() { Release(); }

    // May be called again on the same rig. The scene is replaced, so pointers taken from an
    // earlier load must not be used afterwards.
    void Load(const CarCase& c, const std::vector<float>& padsAtZ = {}) {
        // Comes first, or keys still held from the last run would drive the new car while it
        // settles.
        Release();
        player_ = c.player;
        Content::Open(std::string(CARCOMBAT_SOURCE_DIR) + "/content");
        // For the computer car, EnemyAI is off so that it does not steer against the inputs
        // written by the test, while EnemyCarControl stays on to drive the car with them.
        const std::string overrides =
            c.player ? R"({"TevosCarController": {"enabled": true, "Control": 4}})"
                     : R"({"EnemyAI": {"enabled": false}, "EnemyCarControl": {"enabled": true}})";
        // The ground is 1 m thick with its centre at y = -0.5, so its surface lies at 0. It is
        // 4000 m long around z = 1900, from -100 to 3900, which leaves 100 m behind the car and
        // 3900 m ahead. The car is placed at a height of 0.6 and settles from there.
        std::string objects = R"(
          {"name": "RaceManager", "tag": "Racemanager",
           "components": [{"type": "InputManager"}, {"type": "P2_InputManager"}]},
          {"name": "Ground", "position": [0, -0.5, 1900],
           "components": [{"type": "BoxCollider", "fields": {"size": [400, 1, 4000]}}]},
          {"template": "ui/HUD", "name": "_UI"},
          {"template": "cars/)" +
                              std::string(c.name) +
                              R"(", "name": "Car", "position": [0, 0.6, 0], "overrides": )" + overrides + "}";
        // The pads lie on the car's line, at x = 0 and just above the ground. The index gives each
        // one a name of its own.
        for (std::size_t i = 0; i < padsAtZ.size(); ++i) {
            objects += R"(, {"template": "props/BoostPad", "name": "BoostPad_)" + std::to_string(i) +
                       R"(", "position": [0, 0.02, )" + std::to_string(padsAtZ[i]) + "]}";
        }
        BuiltScene built =
            BuildScene(ParseJson(R"({"objects": [)" + objects + "]}", "feel.json"), "feel.json");
        world_.ReplaceScene("Feel", std::move(built.roots), built.sceneValues);
        car = GameObject::Find("Car");
        ASSERT_NE(car, nullptr);
        // Looked up by the type CarVehicle, so the same readings serve player cars and the
        // computer car.
        model = car->GetComponent<CarVehicle>();
        body = car->GetComponent<Rigidbody>();
        ASSERT_NE(model, nullptr);
        ASSERT_NE(body, nullptr);
        // 50 steps of 0.02 s are one second.
        Steps(50);  // started and settled on its springs
    }

    /// The driving inputs, held until changed: forward -1 .. 1, turn -1 .. 1, handbrake 0 or 1.
    void Drive(float forward, float turn = 0.0f, float handbrake = 0.0f) {
        if (player_) {
            InputSystem& input = *InputSystem::Current();
            // Each signed input is split over two keys: forward = -0.5 gives key:w 0 and key:s
            // 0.5. All five keys are written on every call, so an argument left out releases the
            // steering or the handbrake.
            input.SetControl("key:w", std::max(forward, 0.0f));
            input.SetControl("key:s", std::max(-forward, 0.0f));
            input.SetControl("key:d", std::max(turn, 0.0f));
            input.SetControl("key:a", std::max(-turn, 0.0f));
            input.SetControl("key:space", handbrake);
        } else {
            model->forward = forward;
            model->turn = turn;
            model->handbrake = handbrake;
        }
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world_.Step(kStep);
    }
    // Metres per second to km/h. The whole velocity counts, including any vertical part.
    float Kmh() const { return math::Length(body->velocity()) * 3.6f; }
    float Z() const { return car->transform().position().z; }
    /// Steps until done() holds, calling each() after every step; the seconds it took, or kNever
    /// within the limit.
    template <class Done, class Each>
    float SecondsUntil(Done done, float limit, Each each) {
        const int steps = static_cast<int>(limit / kStep);
        // The condition is first asked after one step, so even one that holds from the beginning
        // takes 0.02 s. each() runs before done(), so the step that ends the wait is measured too.
        for (int i = 1; i <= steps; ++i) {
            Steps(1);
            each();
            if (done()) return static_cast<float>(i) * kStep;
        }
        return kNever;
    }
    template <class Done>
    float SecondsUntil(Done done, float limit) {
        return SecondsUntil(done, limit, [] {});
    }
    /// Full throttle straight ahead until this speed; false if it is not reached within 30 s.
    bool DriveTo(float kmh) {
        // The throttle stays down on return. The caller has to call Drive again to lift or brake.
        Drive(1.0f);
        return SecondsUntil([&] { return Kmh() >= kmh; }, 30.0f) < kNever;
    }
    /// The angle between the car's nose and its motion over the ground, in degrees.
    float BodySlipAngle() const {
        Vector3 v = body->velocity();
        // Only the motion over the ground counts, so bouncing on the springs does not add to the
        // angle.
        v.y = 0.0f;
        // Near standstill the direction of motion is mostly jitter and at zero there is none, so
        // the angle counts as 0 below 1 m/s.
        if (math::Length(v) < 1.0f) return 0.0f;
        return std::fabs(math::SignedAngle(car->transform().forward(), v, math::kUp));
    }
    // 1 when upright, 0 when on its side and negative when upside down. As limits, 0.95 is a tilt
    // of about 18 degrees, 0.8 about 37 and 0.7 about 46.
    float Uprightness() const { return math::Dot(car->transform().up(), math::kUp); }
    /// The largest |sideways slip| this step over the wheels first .. last (FL 0, FR 1, RL 2, RR 3).
    float SidewaysSlip(std::size_t first, std::size_t last) const {
        float worst = 0.0f;
        for (std::size_t i = first; i <= last; ++i) {
            WheelHit hit;
            // A wheel in the air has no ground hit and adds nothing, so the result is 0 when none
            // of the chosen wheels touches the ground.
            if (model->m_WheelColliders.at(i)->GetGroundHit(hit))
                worst = std::max(worst, std::fabs(hit.sidewaysSlip));
        }
        return worst;
    }
    /// The driven wheels' largest surface-speed difference from the car's speed, as a fraction of it.
    float WheelSpin() const {
        // The speed is a divisor below, so the car must be moving. The top speed test asks only
        // above 30 km/h.
        const float v = Kmh();
        float worst = 0.0f;
        for (const auto& w : model->m_WheelColliders) {
            // Revolutions per minute to the tyre's surface speed in km/h. With a radius of 0.35 m,
            // 600 rpm give about 22 m/s or 79.2 km/h; against a car at 72 km/h that is a fraction
            // of 0.1.
            const float surface = w->rpm() * 2.0f * math::kPi / 60.0f * w->radius * 3.6f;
            worst = std::max(worst, std::fabs(surface - v) / v);
        }
        return worst;
    }

    GameObject* car = nullptr;
    CarVehicle* model = nullptr;
    Rigidbody* body = nullptr;

private:
    void Release() {
        // Without a current input system there is nothing to release, as before the first scene of
        // a fresh world.
        if (InputSystem* input = InputSystem::Current()) {
            for (const char* key : {"key:w", "key:s", "key:a", "key:d", "key:space"})
                input->SetControl(key, 0.0f);
        }
    }
    World& world_;
    bool player_ = true;
};

// Only prints. The figures appear in the log even when the checks pass; the limits are tested
// separately.
void Report(const char* car, const char* figure, float value) {
    std::printf("[ figure   ] %-7s %-40s %9.3f\n", car, figure, value);
}

// Loads the car afresh, so each run is a standing start from the same place. Gives kNever if 100
// km/h is not reached in 20 s.
float ZeroToHundred(FeelRig& rig, const CarCase& c) {
    rig.Load(c);
    rig.Drive(1.0f);
    return rig.SecondsUntil([&] { return rig.Kmh() >= 100.0f; }, 20.0f);
}

class DrivingFeelTest : public ::testing::TestWithParam<CarCase> {
protected:
    void SetUp() override { rig.Load(GetParam()); }
    const char* name() const { return GetParam().name; }
    World world;
    // Declared after world, so it is destroyed first and can still release its keys while the
    // world is alive.
    FeelRig rig{world};
};

TEST(DrivingFeelOrderTest, PlayerCarsReachHundredInFourToEightSecondsInTheOrderOfTheirTorque) {
    World world;
    FeelRig rig(world);
    struct Run {
        float torque;
        float seconds;
    };
    std::vector<Run> runs;
    for (const CarCase& c : kPlayerCars) {
        const float seconds = ZeroToHundred(rig, c);
        Report(c.name, "0-100 km/h (s)", seconds);
        EXPECT_GE(seconds, 4.0f) << c.name;
        EXPECT_LE(seconds, 8.0f) << c.name;
        // The torque is read now, as the next pass loads another car and replaces the model.
        runs.push_back({rig.model->maxTorque, seconds});
    }
    // Sorted from the weakest to the strongest, so that comparing neighbours covers the whole
    // order whatever the cars are called.
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.torque < b.torque; });
    for (std::size_t i = 1; i < runs.size(); ++i) {
        EXPECT_GT(runs[i].torque, runs[i - 1].torque) << "every player car has its own torque";
        // Each stronger car must be at least 5 percent quicker than the one before: after a run of
        // 6.0 s the next may take 5.7 s at most.
        EXPECT_LE(runs[i].seconds, 0.95f * runs[i - 1].seconds)
            << "maxTorque " << runs[i].torque << " against " << runs[i - 1].torque;
    }
}

TEST_P(DrivingFeelTest, FullThrottleSettlesAtTopSpeedWithTheWheelsRollingWithTheCar) {
    rig.Drive(1.0f);
    float peak = 0.0f;
    float spin = 0.0f;
    for (int i = 0; i < 1000; ++i) {  // 20 s
        rig.Steps(1);
        peak = std::max(peak, rig.Kmh());
        // Pulling away is left out, because against a very low speed even a small slip of the
        // wheels is a large fraction.
        if (rig.Kmh() > 30.0f) spin = std::max(spin, rig.WheelSpin());
    }
    const float top = rig.model->topSpeed;
    Report(name(), "km/h after 20 s", rig.Kmh());
    Report(name(), "peak km/h", peak);
    Report(name(), "topSpeed", top);
    Report(name(), "wheel spin above 30 km/h (fraction)", spin);
    // For a topSpeed of 200 the car must end between 194 and 206 km/h and never go beyond 210 on
    // the way.
    EXPECT_NEAR(rig.Kmh(), top, 0.03f * top);
    EXPECT_LE(peak, 1.05f * top);
    EXPECT_LE(spin, 0.15f);
}

TEST_P(DrivingFeelTest, ReleasingTheThrottleNeverSpeedsTheCarUp) {
    float worst = -kNever;
    // In rising order, because DriveTo only speeds the car up. The run to 60 begins with whatever
    // speed is left after coasting from 30.
    for (float at : {30.0f, 60.0f, 100.0f}) {
        ASSERT_TRUE(rig.DriveTo(at));
        rig.Drive(0.0f);
        const float released = rig.Kmh();
        // Starts at the speed of release, so the gain cannot be negative: a car that only slows
        // down gives 0.
        float highest = released;
        for (int i = 0; i < 100; ++i) {
            rig.Steps(1);
            highest = std::max(highest, rig.Kmh());
        }
        worst = std::max(worst, highest - released);
        EXPECT_LE(highest - released, 1.0f) << "released at " << released << " km/h";
    }
    Report(name(), "gain after releasing the throttle (km/h)", worst);
}

/// Counts the steps of a foot-brake stop on which the model, having measured 1 km/h or more, did
/// not brake every wheel fully or the brake light did not show red. Both read the sign of the
/// front-left wheel's spin.
struct BrakeWatch {
    // Both are references into the loaded scene, so a watch is good only until the rig's next
    // Load.
    const CarVehicle& model;
    const MeshRenderer& lamp;
    // Counted per wheel, so one step with no wheel braked adds as many as the car has wheels,
    // while notRed grows by one per step.
    int unbraked = 0;
    int notRed = 0;
    void operator()() {
        // Reads the model's own input and not the key, so the count begins only when the press has
        // reached the model.
        if (model.forward >= 0.0f || model.carspeed < 1.0f) return;
        for (const auto& w : model.m_WheelColliders)
            unbraked += w->brakeTorque == model.MaxBrakeTorque ? 0 : 1;
        const Material& m = lamp.DrawnMaterial(0);
        const Color c = m.GetColor("_EmissionColor");
        // Both must hold: a red colour counts as not red while the emission keyword is off.
        notRed += m.IsKeywordEnabled("_EMISSION") && c.r == 1.0f && c.g == 0.0f && c.b == 0.0f ? 0 : 1;
    }
};

TEST_P(DrivingFeelTest, TheFootBrakeStopsTheCarFromHundredWithinFourSecondsAndHoldsToTheEnd) {
    ASSERT_TRUE(rig.DriveTo(100.0f));
    rig.Drive(-1.0f);
    const Transform* lights = rig.car->transform().Find("BrakeLights");
    ASSERT_NE(lights, nullptr);
    const auto* lamp = lights->gameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(lamp, nullptr);
    BrakeWatch watch{*rig.model, *lamp};
    // The limit of 10 s lies well above the 4 s allowed, so a car that brakes too slowly still
    // yields a figure to print.
    const float seconds = rig.SecondsUntil([&] { return rig.Kmh() < 1.0f; }, 10.0f, [&] { watch(); });
    Report(name(), "100-0 km/h (s)", seconds);
    EXPECT_LE(seconds, 4.0f);
    EXPECT_EQ(watch.unbraked, 0);
    EXPECT_EQ(watch.notRed, 0);
    EXPECT_GT(rig.Uprightness(), 0.95f);
}

TEST_P(DrivingFeelTest, FullLockAtSixtyWithTheThrottleHeldTurnsWithoutSpinningOrRolling) {
    ASSERT_TRUE(rig.DriveTo(60.0f));
    // The throttle is given again because each call sets all inputs; leaving it at 0 would test a
    // coasting turn.
    rig.Drive(1.0f, 1.0f);
    float slip = 0.0f;
    float lowest = 1.0f;
    float yaw = 0.0f;
    for (int i = 0; i < 250; ++i) {  // 5 s
        rig.Steps(1);
        slip = std::max(slip, rig.BodySlipAngle());
        lowest = std::min(lowest, rig.Uprightness());
        // Sums the yaw rate over time, which does not wrap at 360 degrees as a heading would. A
        // steady 1 rad/s over 250 steps gives 5 rad, about 286 degrees. The sign counts, so a turn
        // the wrong way fails the check below.
        yaw += rig.body->angularVelocity().y * kStep;
    }
    Report(name(), "full lock: largest body slip angle (deg)", slip);
    Report(name(), "full lock: lowest up.y", lowest);
    Report(name(), "full lock: yaw in 5 s (deg)", yaw * math::kRad2Deg);
    Report(name(), "full lock: km/h after 5 s", rig.Kmh());
    EXPECT_LT(slip, 30.0f);
    EXPECT_GT(lowest, 0.8f);
    EXPECT_GT(yaw * math::kRad2Deg, 90.0f);  // it keeps turning
}

TEST_P(DrivingFeelTest, TheHandbrakeTurnSkidsTheRearWhileStraightDrivingDoesNot) {
    rig.Drive(1.0f);
    float straight = 0.0f;
    // Used in place of DriveTo because the slip has to be collected on the way up to 60 km/h. Here
    // all four wheels count.
    ASSERT_LT(rig.SecondsUntil([&] { return rig.Kmh() >= 60.0f; }, 20.0f,
                               [&] { straight = std::max(straight, rig.SidewaysSlip(0, 3)); }),
              kNever);
    rig.Drive(1.0f, 1.0f, 1.0f);
    float rear = 0.0f;
    for (int i = 0; i < 100; ++i) {
        rig.Steps(1);
        // Only the rear pair, wheels 2 and 3, as the steered front wheels may slip in any hard
        // turn.
        rear = std::max(rear, rig.SidewaysSlip(2, 3));
    }
    Report(name(), "straight: largest sideways slip", straight);
    Report(name(), "handbrake turn: largest rear sideways slip", rear);
    EXPECT_LT(straight, 0.2f);
    EXPECT_GE(rear, 0.8f);
    EXPECT_GT(rig.Uprightness(), 0.7f);
}

// The computer car runs the same tests as the player cars, with its inputs written directly. The
// car's name becomes part of the test's name, so it must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Cars, DrivingFeelTest,
                         ::testing::Values(CarCase{"Car0", true}, CarCase{"Car1", true},
                                           CarCase{"Car2", true}, CarCase{"Enemy0", false}),
                         [](const ::testing::TestParamInfo<CarCase>& info) {
                             return std::string(info.param.name);
                         });

class BoostPadFeelTest : public ::testing::TestWithParam<CarCase> {
protected:
    /// km/h 2 s after the car, at full throttle, passes 50 km/h with this many pads ahead of it.
    float SpeedTwoSecondsOn(int pads) {
        // The first pad lies where the car passes 50 km/h, the next 4 m further.
        const float at = PassingPoint();
        std::vector<float> padsAt;
        // With the passing point at z = 100, two pads lie at 100 and 104.
        for (int i = 0; i < pads; ++i) padsAt.push_back(at + 4.0f * static_cast<float>(i));
        // Pads are part of the scene, so the car is loaded again and repeats the run from the
        // start, now with the pads in its way.
        rig.Load(GetParam(), padsAt);
        // Not a fatal check: those return without a value, which a function that returns a float
        // does not allow.
        EXPECT_TRUE(rig.DriveTo(50.0f));
        // 100 steps are the 2 s after passing 50 km/h.
        rig.Steps(100);
        return rig.Kmh();
    }
    float PassingPoint() {
        // A trial run without pads finds the place, which differs from car to car.
        rig.Load(GetParam());
        EXPECT_TRUE(rig.DriveTo(50.0f));
        // Z is the position of the car's origin, so 2 m more puts the pad a little ahead of it at
        // the moment it reaches 50 km/h.
        return rig.Z() + 2.0f;
    }
    World world;
    FeelRig rig{world};
};

TEST_P(BoostPadFeelTest, OnePadAtFiftyAddsTenKmhInTwoSecondsAndTwoPadsAddMore) {
    // Each figure comes from its own pair of runs, one to find the place and one to measure, so
    // nothing carries over from one pad count to the next.
    const float none = SpeedTwoSecondsOn(0);
    const float one = SpeedTwoSecondsOn(1);
    const float two = SpeedTwoSecondsOn(2);
    Report(GetParam().name, "2 s past 50 km/h, no pad (km/h)", none);
    Report(GetParam().name, "2 s past 50 km/h, one pad (km/h)", one);
    Report(GetParam().name, "2 s past 50 km/h, two pads (km/h)", two);
    EXPECT_GE(one, none + 10.0f);
    // The second pad only has to add something. No margin is set for it, unlike the 10 km/h asked
    // of the first.
    EXPECT_GT(two, one);
}

INSTANTIATE_TEST_SUITE_P(PlayerCars, BoostPadFeelTest, ::testing::ValuesIn(kPlayerCars),
                         [](const ::testing::TestParamInfo<CarCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
