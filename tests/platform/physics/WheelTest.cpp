// Wheel colliders: ground contact, the visible wheel's pose, spin, values kept after the driver
// stops, and the same positions from the same inputs.
#include "tests/platform/physics/PhysicsTestUtil.h"
#include "tests/platform/physics/TestCar.h"

namespace platform::test {
namespace {

using WheelTest = PhysicsTest;

// The contact record, the sprung masses and the pose must all agree on one car at rest. The force
// is compared with the weight as a sum over the wheels, because the load on a single wheel depends
// on where the centre of mass lies.
TEST_F(WheelTest, GroundHitAndWorldPoseOfAStandingCar) {
    GameObject& ground = Ground();
    TestCar car = MakeCar("Car", {0.0f, 0.0f, 0.0f});
    // The springs need time to stop bouncing; read too early, hit.force would include the landing
    // and miss the static weight.
    Steps(100);
    float load = 0.0f;
    float sprung = 0.0f;
    for (WheelCollider* w : car.wheels) {
        WheelHit hit;
        // ASSERT ends the test here on failure, since the fields of hit mean nothing without a
        // contact.
        ASSERT_TRUE(w->GetGroundHit(hit));
        EXPECT_TRUE(w->isGrounded());
        EXPECT_NEAR(hit.point.y, 0.0f, 1e-3f);
        EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
        EXPECT_EQ(hit.collider.Get(), ground.GetComponent<BoxCollider>());
        EXPECT_NEAR(std::fabs(hit.forwardSlip), 0.0f, 0.01f);
        EXPECT_NEAR(std::fabs(hit.sidewaysSlip), 0.0f, 0.01f);
        load += hit.force;
        sprung += w->sprungMass();
        Vector3 position;
        Quaternion rotation;
        w->GetWorldPose(position, rotation);
        EXPECT_NEAR(position.y, w->radius, 0.01f);  // the wheel's centre, one radius above the road
    }
    EXPECT_NEAR(sprung, 1200.0f, 1.0f);
    // At rest the contact forces must carry the whole weight: 1200 x 9.81 = 11772 N, give or take
    // 300 N (about 2.5 %) for what is left of the bounce.
    EXPECT_NEAR(load, 1200.0f * 9.81f, 300.0f);
    // The front carries more: the centre of mass sits 0.1 m ahead of the middle.
    EXPECT_GT(car.wheels[0]->sprungMass(), car.wheels[2]->sprungMass());

    // No step follows this write, so GetWorldPose has to work from the current steerAngle and not
    // from a pose stored during the last step.
    car.wheels[0]->steerAngle = 30.0f;
    Vector3 position;
    Quaternion rotation;
    car.wheels[0]->GetWorldPose(position, rotation);
    const Vector3 heading = rotation * math::kForward;
    EXPECT_NEAR(math::SignedAngle(math::kForward, heading, math::kUp), 30.0f, 0.5f);  // positive: right
}

TEST_F(WheelTest, AWheelInTheAirLeavesTheHitRecordUntouched) {
    Ground();
    TestCar car = MakeCar("Car", {0.0f, 0.0f, 0.0f});
    Steps(20);
    car.root->transform().SetPosition({0.0f, 20.0f, 0.0f});
    Steps(2);
    for (WheelCollider* w : car.wheels) {
        WheelHit hit;
        hit.force = -1.0f;
        hit.sidewaysSlip = 7.0f;
        EXPECT_FALSE(w->isGrounded());
        EXPECT_FALSE(w->GetGroundHit(hit));
        EXPECT_EQ(hit.force, -1.0f);
        EXPECT_EQ(hit.sidewaysSlip, 7.0f);
        EXPECT_EQ(hit.collider.Get(), nullptr);
        Vector3 position;
        Quaternion rotation;
        w->GetWorldPose(position, rotation);
        EXPECT_NEAR(position.y, w->transform().position().y - w->suspensionDistance,
                    1e-3f);  // fully extended
    }
}

TEST_F(WheelTest, SpinFollowsTheRoadAndValuesStayWhenTheDriverStops) {
    Ground(1000.0f);
    TestCar car = MakeCar("Car", {0.0f, 0.0f, -300.0f});
    Steps(20);
    car.driver->forward = 1.0f;
    Steps(100);
    const float speed = math::Length(car.body->velocity());
    const float rollingRpm = speed / (2.0f * math::kPi * car.wheels[2]->radius) * 60.0f;
    EXPECT_GT(car.wheels[2]->rpm(), 0.0f);
    EXPECT_NEAR(car.wheels[2]->rpm(), rollingRpm, rollingRpm * 0.1f);
    car.driver->SetEnabled(false);  // the wheels keep the torque last written
    Steps(50);
    EXPECT_FLOAT_EQ(car.wheels[0]->motorTorque, car.driver->maxTorque);
    EXPECT_GT(math::Length(car.body->velocity()), speed + 2.0f);
}

struct HoldCase {
    const char* what;
    float kmh;      // the car's speed when the torques are set
    float motor;    // on every wheel
    float brake;    // on every wheel
    bool inTheAir;  // the car lifted off the ground, its wheels spinning
    bool held;      // the brake is the stronger
};

std::string HoldCaseName(const ::testing::TestParamInfo<HoldCase>& info) {
    const char* const names[] = {"FootBrake", "Standing", "InTheAir", "MotorStronger"};
    return names[info.index];
}

class BrakeHoldTest : public PhysicsTest, public ::testing::WithParamInterface<HoldCase> {};

TEST_P(BrakeHoldTest, ABrakeStrongerThanTheMotorHoldsItsWheelAtExactlyZero) {
    const HoldCase& c = GetParam();
    Ground(2000.0f);
    TestCar car = MakeCar("Car", {0.0f, 0.0f, -800.0f});
    Steps(50);
    car.driver->forward = 1.0f;
    car.driver->topSpeed = c.kmh;
    for (int i = 0; i < 1500 && car.speedKmh() < c.kmh - 1.0f; ++i) Steps(1);
    if (c.inTheAir) {
        car.body->useGravity = false;
        car.root->transform().SetPosition(car.root->transform().position() + Vector3(0.0f, 5.0f, 0.0f));
        car.body->SetVelocity(Vector3(0.0f));
        Steps(1);
    }
    car.driver->SetEnabled(false);  // the wheels keep what is written here
    for (WheelCollider* w : car.wheels) {
        w->motorTorque = c.motor;
        w->brakeTorque = c.brake;
    }
    int stopped = -1;  // the step at which every wheel first read 0
    int turnedAgain = 0;
    float lowest = 0.0f;
    for (int i = 0; i < 400; ++i) {
        Steps(1);
        bool all = true;
        for (WheelCollider* w : car.wheels) {
            lowest = std::min(lowest, w->rpm());
            all = all && w->rpm() == 0.0f;
            if (stopped >= 0 && w->rpm() != 0.0f) ++turnedAgain;
        }
        if (all && stopped < 0) stopped = i;
    }
    if (c.held) {
        EXPECT_GE(stopped, 0) << c.what;
        EXPECT_EQ(turnedAgain, 0) << c.what;  // not a rounding residue of either sign
        EXPECT_EQ(lowest, 0.0f) << c.what;    // never turned backwards on the way
        if (!c.inTheAir) {
            EXPECT_LT(car.speedKmh(), 0.5f) << c.what;
        }
    } else {
        EXPECT_LT(stopped, 0) << c.what;
        EXPECT_GT(car.wheels[0]->rpm(), 10.0f) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrakeHoldTest,
    ::testing::Values(
        HoldCase{"foot brake at 100 km/h, reverse motor", 100.0f, -620.0f, 2220.0f, false, true},
        HoldCase{"standing, forward motor under a stronger brake", 0.0f, 620.0f, 1000.0f, false, true},
        HoldCase{"spinning in the air, forward motor", 60.0f, 620.0f, 1000.0f, true, true},
        HoldCase{"standing, the motor stronger than the brake", 0.0f, 620.0f, 400.0f, false, false}),
    HoldCaseName);

// Two kinds of ground that must not count are stacked here: the pad fills y 0 to 0.2 as a trigger,
// and the solid floor below it is switched off for wheels through the layer matrix.
TEST_F(WheelTest, WheelsStandOnSolidGroundOnly) {
    GameObject& pad = GameObject::Create("Pad");  // a trigger under the wheels holds nothing up
    pad.transform().SetPosition({0.0f, 0.1f, 0.0f});
    BoxCollider& trigger = pad.AddComponent<BoxCollider>();
    trigger.isTrigger = true;
    trigger.size = Vector3(10.0f, 0.2f, 10.0f);
    GameObject& floor = Ground();
    floor.SetLayer(kProjectileLayer);
    Physics::IgnoreLayerCollision(kWheelLayer, kProjectileLayer);  // nor ground the matrix keeps away
    TestCar car = MakeCar("Car", {0.0f, 0.2f, 0.0f});
    Steps(30);
    for (WheelCollider* w : car.wheels) EXPECT_FALSE(w->isGrounded());
    // Passing false lets the two layers meet again. The same car then has to find the floor, so
    // wheel contact must follow the matrix as it is now, not as it was when the car was made. It
    // also undoes the setting made above.
    Physics::IgnoreLayerCollision(kWheelLayer, kProjectileLayer, false);
    Steps(60);
    for (WheelCollider* w : car.wheels) EXPECT_TRUE(w->isGrounded());
}

// The tyres push back what the car stands on, and respect a body's frozen axes.
TEST_F(WheelTest, TyresPushALooseFloorBackAndKeepFrozenAxes) {
    Ground();
    // A raft floating above the ground: it can only slide, so the tyres' reaction moves it.
    GameObject& raft = Box("Raft", {0.0f, 1.0f, 0.0f}, Vector3(40.0f, 0.2f, 40.0f), 2000.0f);
    Rigidbody& raftBody = *raft.GetComponent<Rigidbody>();
    raftBody.useGravity = false;
    raftBody.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    TestCar rafter = MakeCar("OnRaft", {0.0f, 1.1f, 0.0f});
    // On the ground beside it, a car that may not turn about its vertical axis.
    TestCar straight = MakeCar("NoYaw", {60.0f, 0.0f, 0.0f});
    straight.body->constraints = RigidbodyConstraints::FreezeRotationY;
    Steps(50);
    rafter.driver->forward = 1.0f;
    straight.driver->forward = 1.0f;
    straight.driver->turn = 0.3f;
    Steps(100);
    EXPECT_GT(rafter.root->transform().position().z, 1.0f);  // the car drove forward on the raft
    EXPECT_LT(raft.transform().position().z, -0.05f);        // and pushed the raft back
    EXPECT_GT(straight.root->transform().position().z, 2.0f);
    EXPECT_NEAR(math::EulerAngles(straight.root->transform().rotation()).y, 0.0f,
                0.5f);  // steered, yet no turn
}

// Plays a fixed script in a World of its own and returns plain values, which outlive that World.
// The crate stands halfway between two cars that face each other, so contacts between bodies can
// enter the result as well as wheel forces.
std::vector<Vector3> ScriptedRun() {
    World run;
    GameObject& ground = GameObject::Create("Ground");
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider>().size = Vector3(500.0f, 1.0f, 500.0f);
    TestCar a = MakeCar("A", {0.0f, 0.0f, 0.0f});
    TestCar b = MakeCar("B", {3.0f, 0.0f, 12.0f}, {}, 180.0f);
    GameObject& crate = GameObject::Create("Crate");
    crate.transform().SetPosition({1.5f, 1.0f, 6.0f});
    crate.AddComponent<Rigidbody>().mass = 50.0f;
    crate.AddComponent<BoxCollider>();
    std::vector<Vector3> positions;
    // Every input depends on i alone, with no clock or random source, and the step is fixed: 400 x
    // 0.02 s = 8 s.
    for (int i = 0; i < 400; ++i) {
        a.driver->forward = i < 250 ? 1.0f : -1.0f;
        a.driver->turn = std::sin(static_cast<float>(i) * 0.05f);
        b.driver->forward = 0.8f;
        // Integer division makes blocks of 60 steps: i = 0 to 59 gives 0 (released), 60 to 119
        // gives 1 (pulled), and so on, a change every 1.2 s.
        b.driver->handbrake = (i / 60) % 2 == 0 ? 0.0f : 1.0f;
        b.driver->turn = i > 100 ? -1.0f : 0.2f;
        run.Step(0.02f);
    }
    // The order fixes the indices the caller uses: 0 and 1 are the position and angles of a, 2 and
    // 3 those of b, 4 and 5 those of the crate.
    for (GameObject* o : {a.root, b.root, &crate}) {
        positions.push_back(o->transform().position());
        positions.push_back(math::EulerAngles(o->transform().rotation()));
    }
    return positions;
}

TEST(WheelDeterminism, TheSameInputsGiveTheSamePositions) {
    const std::vector<Vector3> first = ScriptedRun();
    const std::vector<Vector3> second = ScriptedRun();
    ASSERT_EQ(first.size(), second.size());
    for (std::size_t i = 0; i < first.size(); ++i) {
        // Exact comparison is intended: a tolerance would hide small differences that grow over a
        // longer run.
        EXPECT_EQ(first[i].x, second[i].x) << i;
        EXPECT_EQ(first[i].y, second[i].y) << i;
        EXPECT_EQ(first[i].z, second[i].z) << i;
    }
    EXPECT_GT(math::Distance(first[0], Vector3(0.0f, 0.525f, 0.0f)), 2.0f);  // they did drive
    EXPECT_GT(math::Distance(first[2], Vector3(3.0f, 0.525f, 12.0f)), 2.0f);
}

}  // namespace
}  // namespace platform::test
