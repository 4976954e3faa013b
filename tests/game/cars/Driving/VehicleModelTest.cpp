// The physics step of the three car controllers: steering, motor, brakes, centre of mass, nitro
// and the skid rules, checked on the wheel colliders after one step run by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "cars/Driving/EnemyCarControl.h"
#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "tests/support/CarRig.h"

namespace {

using namespace platform;
using namespace cartest;

// Gives a car a known speed and input, runs its FixedUpdate by hand and reads what that left on
// the wheel colliders. Player one's input is written straight into the table on the match object,
// player two's goes in as raw controls that a world step carries to its own table, and a computer
// car takes forward and turn from its own fields. Wheels 0 and 1 steer, 2 and 3 take the
// handbrake, and all four are driven. SetUp makes the match object and the HUD before any car is
// started.
class VehicleModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        match = &MakeMatchObject();
        MakeHud();
        table = match->GetComponent<InputManager>();
        tableP2 = match->GetComponent<P2_InputManager>();
    }
    /// A started player-one car with the game-pad scheme, moving forward at this speed.
    TevosCarController& PlayerCar(float kmh, int control = 4) {
        TevosCarController& car = MakeCar<TevosCarController>();
        // The scheme has to be set before Start, which picks the control panel to show from it.
        car.Control = control;
        car.Start();
        SetSpeed(car, kmh);
        return car;
    }
    template <class C>
    static void SetSpeed(C& car, float kmh) {
        // Velocity is in metres per second, hence the 3.6: 200 km/h becomes about 55.6 m/s along
        // the car's nose.
        car.rb->SetVelocity(car.transform().forward() * (kmh / 3.6f));
    }

    static InputSystem& input() { return *InputSystem::Current(); }

    World world;
    GameObject* match = nullptr;
    InputManager* table = nullptr;
    P2_InputManager* tableP2 = nullptr;
};

TEST_F(VehicleModelTest, SteeringAboveFiftyIsAFixedFiftyDegreesDecidedOnThePreviousStepsSpeed) {
    struct Case {
        float previousKmh;
        float turn;
        float expected;
    };
    const Case cases[] = {
        {0.0f, 0.5f, 22.5f},                            // maxSteerAngle x turn
        {50.0f, 0.5f, 22.5f},                           // exactly 50 is not above it
        {50.5f, 0.5f, 25.0f},                           // 50 x turn
        {120.0f, -1.0f, -50.0f}, {10.0f, 1.6f, 72.0f},  // not clamped: tilt may exceed 1
    };
    for (const Case& c : cases) {
        TevosCarController& car = PlayerCar(200.0f);  // the body's speed now differs from the last step's
        // Steering reads the speed stored by the step before. The body does 200 km/h in every row,
        // so a rule that used the fresh speed would turn the first row's 45 x 0.5 = 22.5 into 50 x
        // 0.5 = 25.
        car.carspeed = c.previousKmh;
        table->Horizontal = c.turn;
        car.FixedUpdate();
        EXPECT_FLOAT_EQ(Wheel(car, 0).steerAngle, c.expected) << c.previousKmh;
        EXPECT_FLOAT_EQ(Wheel(car, 1).steerAngle, c.expected) << c.previousKmh;
        EXPECT_NEAR(car.carspeed, 200.0f, 1e-3f);  // measured after steering
        Destroy(car.gameObject());
        // A step of zero length lets the destruction land without moving time on, so the next row
        // starts without the old car.
        world.Step(0.0f);
    }
}

TEST_F(VehicleModelTest, MotorTorqueIsCutWhileSteeringAndStopsAtTopSpeedWithoutBraking) {
    table->Vertical = 1.0f;
    table->Horizontal = 0.5f;
    TevosCarController& slow = PlayerCar(100.0f);
    slow.FixedUpdate();
    // 200 of torque at full throttle, cut to 0.9 at this steering input: 180 on each wheel.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Wheel(slow, i).motorTorque, 200.0f * 1.0f * 0.9f);

    TevosCarController& fast = PlayerCar(201.0f);  // at or above topSpeed (200): no motor
    fast.FixedUpdate();
    // Both torques are zero, so a car over its top speed coasts and is not slowed by the brakes.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(Wheel(fast, i).motorTorque, 0.0f);
        EXPECT_EQ(Wheel(fast, i).brakeTorque, 0.0f);
    }
}

// The motor stops at topSpeed itself, whatever the tuning: the boundary is set to the very speed
// the car measures, then a hair above it.
TEST_F(VehicleModelTest, NoMotorTorqueAtExactlyTopSpeedAndFullTorqueJustBelowIt) {
    table->Vertical = 1.0f;
    table->Horizontal = 0.0f;
    TevosCarController& player = PlayerCar(120.0f);
    EnemyCarControl& computer = MakeCar<EnemyCarControl>("Enemy", "Enemy");
    computer.Start();
    SetSpeed(computer, 120.0f);
    // The computer car does not take its throttle from the table, so it is set on the car itself.
    computer.forward = 1.0f;
    // The step comes in as a callback because each controller runs its own FixedUpdate, while
    // topSpeed and carspeed are reached through the shared base.
    const auto check = [](CarVehicle& car, const std::function<void()>& step, const char* name) {
        SCOPED_TRACE(name);
        step();  // measures the speed the rule compares with
        const float speed = car.carspeed;
        // Guards the rows below: at a speed of 0 they would say little about the limit.
        ASSERT_GT(speed, 100.0f);
        const struct {
            const char* what;
            float topSpeed;
            bool driven;
        } cases[] = {
            {"at exactly topSpeed", speed, false},
            {"just below topSpeed", std::nextafter(speed, 1000.0f), true},
            {"above topSpeed", speed * 0.5f, false},
        };
        // nextafter gives the very next float up. A rule that still drove at equality fails the
        // first row, and one with a tolerance fails the second. Halving the speed puts the limit
        // near 60 while the car does 120.
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            car.topSpeed = c.topSpeed;
            step();
            ASSERT_EQ(car.carspeed, speed);  // the body has not moved: the same speed is compared
            for (int i = 0; i < 4; ++i) {
                if (c.driven) {
                    EXPECT_GT(Wheel(car, i).motorTorque, 0.0f);
                } else {
                    EXPECT_EQ(Wheel(car, i).motorTorque, 0.0f);
                }
            }
        }
    };
    check(
        player, [&] { player.FixedUpdate(); }, "player one's car");
    check(
        computer, [&] { computer.FixedUpdate(); }, "computer car");
}

// The foot brake takes over from 1 km/h on: exactly 1 km/h brakes, just under it drives backwards.
TEST_F(VehicleModelTest, ReverseAtExactlyOneKmhIsTheFootBrake) {
    table->Vertical = -1.0f;
    TevosCarController& car = PlayerCar(1.0f);
    car.FixedUpdate();
    // The speed goes from km/h to m/s and back, so this makes sure rounding left exactly 1.
    // Without it the brake check could pass on a value beside the boundary.
    ASSERT_EQ(car.carspeed, 1.0f);
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Wheel(car, i).brakeTorque, 2220.0f);

    // The largest float below 1; the assertion after the step makes sure it is still below 1 once
    // measured.
    TevosCarController& slower = PlayerCar(std::nextafter(1.0f, 0.0f));
    slower.FixedUpdate();
    ASSERT_LT(slower.carspeed, 1.0f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Wheel(slower, i).brakeTorque, 0.0f);
}

TEST_F(VehicleModelTest, ReverseWhileRollingForwardIsTheFootBrakeOnAllFourWheels) {
    TevosCarController& car = PlayerCar(30.0f);
    // Sets wheel 3 and keeps the value in one go. 0.7 is neither the 1.0 nor the 0.35 that the
    // handbrake rule writes, so any write to the rear grip would show.
    const float stiffnessBefore = Wheel(car, 3).sidewaysFriction.stiffness = 0.7f;
    Wheel(car, 2).sidewaysFriction.stiffness = 0.7f;
    table->Vertical = -0.5f;
    table->Jump = 1.0f;  // the foot brake wins over the handbrake
    car.FixedUpdate();
    for (int i = 0; i < 4; ++i) {
        // The foot brake scales with the pedal: 0.5 x 2220 = 1110 on front and rear alike. The
        // handbrake, fully pulled here, would have put 22200 on the rear wheels only.
        EXPECT_FLOAT_EQ(Wheel(car, i).brakeTorque, 0.5f * 2220.0f);
        EXPECT_FLOAT_EQ(Wheel(car, i).motorTorque, 200.0f * -0.5f);  // the motor stays applied
    }
    EXPECT_EQ(Wheel(car, 2).sidewaysFriction.stiffness, stiffnessBefore);  // rear grip left as it was
    EXPECT_EQ(Wheel(car, 3).sidewaysFriction.stiffness, stiffnessBefore);
}

TEST_F(VehicleModelTest, ReverseBelowOneKmhDrivesBackwardsUnderTheHandbrakeRule) {
    TevosCarController& car = PlayerCar(0.9f);
    table->Vertical = -1.0f;
    car.FixedUpdate();
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Wheel(car, i).motorTorque, -200.0f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Wheel(car, i).brakeTorque, 0.0f);
    // The handbrake rule writes the rear grip even with the lever released, and then the value is
    // 1.0. Under the foot brake it is not written at all.
    EXPECT_EQ(Wheel(car, 2).sidewaysFriction.stiffness, 1.0f);
}

TEST_F(VehicleModelTest, HandbrakeLocksTheRearWheelsAndDropsTheirGrip) {
    struct Case {
        float handbrake;
        float rearBrake;
        float stiffness;
    };
    // Brake torque is proportional to the lever, 22200 x 0.01 = 222, but grip is a switch: the
    // slightest pull already drops it to 0.35.
    const Case cases[] = {{0.0f, 0.0f, 1.0f}, {1.0f, 22200.0f, 0.35f}, {0.01f, 222.0f, 0.35f}};
    for (const Case& c : cases) {
        TevosCarController& car = PlayerCar(40.0f);
        table->Jump = c.handbrake;
        car.FixedUpdate();
        for (int rear = 2; rear < 4; ++rear) {
            EXPECT_FLOAT_EQ(Wheel(car, rear).brakeTorque, c.rearBrake) << c.handbrake;
            EXPECT_FLOAT_EQ(Wheel(car, rear).sidewaysFriction.stiffness, c.stiffness) << c.handbrake;
        }
        EXPECT_EQ(Wheel(car, 0).brakeTorque, 0.0f);
        // The car keeps its own friction setting in drift, and its stiffness has to agree with
        // what the rear wheels were given.
        EXPECT_FLOAT_EQ(car.drift.stiffness, c.stiffness);
        Destroy(car.gameObject());
        world.Step(0.0f);
    }
}

TEST_F(VehicleModelTest, SteeringTiltsTheCentreOfMassFromTheMarker) {
    TevosCarController& car = PlayerCar(0.0f);
    EXPECT_EQ(car.com, Vector3(0.0f, -0.4f, 0.1f));  // taken from "CenterOfMass" at start
    table->Horizontal = -1.0f;
    car.FixedUpdate();
    // Full steering lowers the marker's height of -0.4 by 0.1 and leaves its z alone. The check
    // has a tolerance because the sum is done in floats.
    EXPECT_NEAR(car.rb->centerOfMass.y, -0.5f, 1e-6f);
    EXPECT_NEAR(car.rb->centerOfMass.z, 0.1f, 1e-6f);
}

TEST_F(VehicleModelTest, NitroPushesThroughTheConstantForceWhileHeldAndAvailable) {
    TevosCarController& car = PlayerCar(0.0f);
    auto& push = *car.GetComponent<ConstantForce>();
    table->Fire3 = 1.0f;
    car.FixedUpdate();
    EXPECT_TRUE(push.enabled());
    EXPECT_EQ(push.relativeForce, Vector3(0.0f, 0.0f, 5000.0f));
    // The button is still held, so it is the flag alone that ends the push. The force is zeroed as
    // well as the component switched off.
    car.isNitroOn = false;
    car.FixedUpdate();
    EXPECT_FALSE(push.enabled());
    EXPECT_EQ(push.relativeForce, Vector3(0.0f));
}

TEST_F(VehicleModelTest, InputsFollowTheSchemeAndAnUnknownSchemeKeepsTheLastDriveValues) {
    TevosCarController& joystick = PlayerCar(0.0f, 1);
    // Drive comes from the stick's z and steering from its x. The table is set to 1 on both axes,
    // so a car that read it in this scheme would show 1 instead.
    joystick.joy->input = Vector3(0.3f, 0.0f, -0.7f);
    table->Vertical = 1.0f;
    table->Horizontal = 1.0f;
    joystick.FixedUpdate();
    EXPECT_FLOAT_EQ(joystick.forward, -0.7f);
    EXPECT_FLOAT_EQ(joystick.turn, 0.3f);

    TevosCarController& slider = PlayerCar(0.0f, 3);
    // This scheme is mixed: the slider steers while the throttle still comes from the table, where
    // Vertical is 1 from above.
    slider.slid->horizontal = -0.4f;
    slider.FixedUpdate();
    EXPECT_FLOAT_EQ(slider.forward, 1.0f);
    EXPECT_FLOAT_EQ(slider.turn, -0.4f);

    // No scheme has the number 9, so nothing overwrites the drive values put in here. Fire and
    // handbrake are read whatever the scheme, which the last two checks show.
    TevosCarController& odd = PlayerCar(0.0f, 9);
    odd.forward = 0.25f;
    odd.turn = -0.25f;
    table->Fire1 = 1.0f;
    table->Jump = 1.0f;
    odd.FixedUpdate();
    EXPECT_EQ(odd.forward, 0.25f);
    EXPECT_EQ(odd.turn, -0.25f);
    EXPECT_EQ(odd.fire, 1.0f);
    EXPECT_EQ(odd.handbrake, 1.0f);
}

TEST_F(VehicleModelTest, TheSchemesPanelIsShownAtStartAndOthersKeepTheirState) {
    GameObject* controllers = GameObject::Find("_UI")->transform().Find("Controllers") != nullptr
                                  ? &GameObject::Find("_UI")->transform().Find("Controllers")->gameObject()
                                  : nullptr;
    ASSERT_NE(controllers, nullptr);
    // Looks the panel up afresh and reads its own switch, not that of its parents. The name has to
    // exist under Controllers, as the result of Find is used unchecked.
    auto panel = [&](const char* name) {
        return controllers->transform().Find(name)->gameObject().activeSelf();
    };
    // Switched on by hand so that three outcomes can be told apart: scheme 3 leaves it on, scheme
    // 4 turns it off and scheme 5 turns it on again.
    controllers->transform().Find("Buttons")->gameObject().SetActive(true);
    PlayerCar(0.0f, 3);
    EXPECT_FALSE(panel("SingleJoystick"));
    EXPECT_FALSE(panel("Tilt"));
    EXPECT_TRUE(panel("Slider"));
    EXPECT_TRUE(panel("Buttons"));  // schemes 1-3 leave it as built
    PlayerCar(0.0f, 4);
    EXPECT_FALSE(panel("Slider"));
    EXPECT_FALSE(panel("Buttons"));
    PlayerCar(0.0f, 5);
    EXPECT_TRUE(panel("Buttons"));
}

TEST_F(VehicleModelTest, OnlyTheGamePadSchemeAndPlayerTwoAskThePauseManager) {
    // The HUD here has no "PausePanelScript": reaching for the pause manager ends the step there.
    table->Pause = 1.0f;
    TevosCarController& buttons = PlayerCar(0.0f, 5);
    EXPECT_NO_THROW(buttons.FixedUpdate());
    TevosCarController& pad = PlayerCar(0.0f, 4);
    EXPECT_THROW(pad.FixedUpdate(), MissingReferenceError);
    table->Pause = 0.0f;
    // Pause is back at 0, so this throw comes from Escape alone.
    table->Escape = 1.0f;
    EXPECT_THROW(pad.FixedUpdate(), MissingReferenceError);
    table->Escape = 0.0f;
    // With both keys released the same car steps without a throw, which ties the two errors above
    // to the keys and not to the rig.
    EXPECT_NO_THROW(pad.FixedUpdate());
    P2_TevosCarController& two = MakeCar<P2_TevosCarController>("Car2", "Player2");
    two.Start();
    input().SetControl("pad2:start", 1.0f);  // key code 377
    // The raw control reaches player two's input in a world step; without one the button would
    // still read as released.
    world.Step(0.02f);
    EXPECT_THROW(two.FixedUpdate(), MissingReferenceError);
}

TEST_F(VehicleModelTest, PlayerTwoDrivesFromItsOwnTableSampledInTheSameStep) {
    P2_TevosCarController& car = MakeCar<P2_TevosCarController>("Car2", "Player2");
    car.Start();
    input().SetControl("pad2:lefty", -1.0f);  // stick up: forward
    input().SetControl("pad2:x", 1.0f);       // handbrake
    world.Step(0.02f);                        // the controls reach the axes at the start of a frame
    car.FixedUpdate();
    // The stick's vertical axis is turned round on the way: -1 on the control arrives as +1
    // forward.
    EXPECT_EQ(car.forward, 1.0f);
    EXPECT_EQ(car.handbrake, 1.0f);
    EXPECT_FLOAT_EQ(Wheel(car, 2).brakeTorque, 22200.0f);
    EXPECT_EQ(table->Vertical, 0.0f);  // player one's table is not touched
}

TEST_F(VehicleModelTest, ComputerCarsSteerFullyKeepFullTorqueAndGripHarderWithoutHandbrake) {
    EnemyCarControl& car = MakeCar<EnemyCarControl>("Enemy", "Enemy");
    // Start copies this to the rigidbody, so it has to be set first.
    car.com = Vector3(0.0f, -0.3f, 0.0f);
    car.Start();
    EXPECT_EQ(car.rb->centerOfMass, Vector3(0.0f, -0.3f, 0.0f));
    car.rb->SetVelocity(car.transform().forward() * (90.0f / 3.6f));
    // Above 50 km/h on purpose: a player's car would steer 50 x 1 = 50 degrees here, the computer
    // car keeps its 45.
    car.carspeed = 90.0f;
    car.forward = 0.8f;
    car.turn = 1.0f;
    car.FixedUpdate();
    EXPECT_FLOAT_EQ(Wheel(car, 0).steerAngle, 45.0f);
    // 160 on each wheel although the wheel is fully turned: the cut to 0.9 is not applied to
    // computer cars.
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(Wheel(car, i).motorTorque, 200.0f * 0.8f);
    EXPECT_FLOAT_EQ(Wheel(car, 3).sidewaysFriction.stiffness, 1.5f);
    // Still the value from Start after a step at full turn, so the steering tilt is a rule of the
    // player's car.
    EXPECT_EQ(car.rb->centerOfMass, Vector3(0.0f, -0.3f, 0.0f));
    EXPECT_EQ(car.turn, 1.0f);  // driver inputs stay as written
}

TEST_F(VehicleModelTest, FourSlippingWheelsMakeFourTrailsAndOneSoundHandedOnInWheelOrder) {
    EnemyCarControl& car = MakeCar<EnemyCarControl>("Enemy", "Enemy");
    car.Start();
    world.Step(0.02f);  // the skid effects start
    // One digit a wheel, in wheel order, so that a single comparison shows which wheel sounds and
    // that no second one does.
    auto sounding = [&] {
        std::string s;
        for (const auto& e : car.m_WheelEffects) s += e->PlayingAudio() ? "1" : "0";
        return s;
    };
    auto trails = [&] {
        std::string s;
        for (const auto& e : car.m_WheelEffects) s += e->skidding() ? "1" : "0";
        return s;
    };
    // Slip counts by its size, so -0.9 leaves a trail just as 0.9 does.
    car.UpdateSkidEffects({0.9f, -0.9f, 0.8f, 1.2f});
    EXPECT_EQ(trails(), "1111");
    EXPECT_EQ(sounding(), "1000");
    EXPECT_TRUE(car.AnySkidSoundPlaying());
    // Wheels are handled in order within one call. Wheel 0 grips and stops its sound first, so
    // wheel 1 finds silence and starts.
    car.UpdateSkidEffects(
        {0.1f, 0.9f, 0.9f, 0.9f});  // the sounding wheel grips: a later one takes over at once
    EXPECT_EQ(trails(), "0111");
    EXPECT_EQ(sounding(), "0100");
    // Wheel 0 slips again, but when its turn comes wheel 1 is still sounding, so it stays quiet.
    // Wheel 1 then stops and wheel 2 takes the sound.
    car.UpdateSkidEffects({0.9f, 0.1f, 0.9f, 0.9f});  // an earlier one only at the next check
    EXPECT_EQ(sounding(), "0010");
    // Wheel 0 is passed over while wheel 2 still sounds, then wheel 2 stops and wheel 3 has grip.
    // That leaves one silent call although a wheel is slipping.
    car.UpdateSkidEffects({0.9f, 0.1f, 0.1f, 0.1f});
    EXPECT_EQ(sounding(), "0000");
    // The same slips once more: nothing sounds when wheel 0 is looked at, so it starts now.
    car.UpdateSkidEffects({0.9f, 0.1f, 0.1f, 0.1f});
    EXPECT_EQ(sounding(), "1000");
    EXPECT_TRUE(car.m_WheelEffects[0]->m_AudioSource->enabled());
    EXPECT_FALSE(car.m_WheelEffects[2]->m_AudioSource->enabled());
}

TEST_F(VehicleModelTest, NonFiniteDriverInputsNeverReachTheCarAsNaN) {
    GameObject& ground = GameObject::Create("Ground");
    // The box is 1 high and centred at -0.5, which puts its top at height 0 for the car to stand
    // on.
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider>().size = {200.0f, 1.0f, 200.0f};
    EnemyCarControl& car = MakeCar<EnemyCarControl>("Enemy", "Enemy");
    // Here the world runs the car's physics step, not the test, so the bad inputs go the way they
    // would in play.
    car.SetEnabled(true);
    int warnings = 0;
    const LogSink previous =
        SetLogSink([&](LogLevel level, const std::string&) { warnings += level != LogLevel::Info; });
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (int i = 0; i < 50; ++i) {
        car.forward = nan;
        // Steering alternates between NaN on even steps and infinity on odd ones, so both kinds of
        // non-finite value are tried.
        car.turn = i % 2 == 0 ? nan : std::numeric_limits<float>::infinity();
        world.Step(0.02f);
    }
    // The sink holds a reference to the local counter, so it must be taken out again before the
    // test ends.
    SetLogSink(previous);
    const Vector3 p = car.transform().position();
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z));
    EXPECT_TRUE(std::isfinite(car.carspeed));
    EXPECT_LT(car.carspeed, 1.0f);  // treated as no input: the car stands
    EXPECT_GE(warnings, 1);
    EXPECT_LE(warnings, 4);  // once per kind of fault, not once per step
}

}  // namespace
