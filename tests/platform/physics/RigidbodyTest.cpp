// Rigid bodies: falling and resting, forces by mode, kinematic bodies, teleports, constraints,
// centre of mass, gravity, constant force, and copies that carry the stored fields.
#include <limits>

#include "tests/platform/physics/PhysicsTestUtil.h"

namespace platform::test {
namespace {

using RigidbodyTest = PhysicsTest;

// Each test builds its bodies through the fixture's Box and Ground helpers, sets fields or queues
// forces, advances the simulation by a fixed number of steps, then reads the result from the
// transform or the body. A step is 0.02 s, so 50 steps make one second, and the expected numbers
// follow from that. Forces queued before a step show up only after it, so the order of writing,
// stepping and reading matters. Velocities and positions are compared within a small tolerance
// where the solver may drift, and exactly where nothing may move at all.
TEST_F(RigidbodyTest, BoxFallsAndRestsOnTheGround) {
    Ground();
    GameObject& box = Box("Box", {0.0f, 3.0f, 0.0f});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    // At 9.81 m/s^2 half a second gives about 4.9 m/s and a drop of some 1.25 m, from 3 to about
    // 1.75, so both limits below leave slack.
    Steps(25);  // half a second: falling
    EXPECT_LT(box.transform().position().y, 2.0f);
    EXPECT_LT(body.velocity().y, -2.0f);
    // The 2.5 m fall takes about 0.7 s; at 3.5 s in total the box has had well over two seconds to
    // settle and go to sleep at half its height.
    Steps(150);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box.transform().position().x, 0.0f, 1e-3f);
    EXPECT_LT(math::Length(body.velocity()), 0.05f);
    EXPECT_TRUE(body.IsSleeping());
}

TEST_F(RigidbodyTest, BoxRestsOnATriangleMesh) {
    GameObject& floor = GameObject::Create("Floor");
    MeshCollider& mesh = floor.AddComponent<MeshCollider>();
    // Two triangles share the diagonal from corner 0 to corner 2, both wound so that the cross
    // product of their edges points up. The box comes down at the origin, right on that shared
    // edge.
    mesh.SetMesh({{-10, 0, -10}, {10, 0, -10}, {10, 0, 10}, {-10, 0, 10}}, {0, 2, 1, 0, 3, 2});
    GameObject& box = Box("Box", {0.0f, 2.0f, 0.0f});
    Steps(150);
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.03f);
}

struct ModeCase {
    ForceMode mode;
    float expectedSpeed;  // after one step, mass 2, amount 10, gravity off
};

// Every ModeCase runs as a test of its own with a new fixture, so no velocity carries over from
// one mode to the next.
class ForceModeTest : public PhysicsTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModeTest, ModeScalesTheChangeOfVelocity) {
    GameObject& box = Box("Box", {0.0f, 5.0f, 0.0f}, Vector3(1.0f), 2.0f);
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    body.useGravity = false;
    body.angularDrag = 0.0f;
    body.AddForce({10.0f, 0.0f, 0.0f}, GetParam().mode);
    EXPECT_FLOAT_EQ(body.velocity().x, 0.0f);  // applied in the next physics step
    Steps(1);
    EXPECT_NEAR(body.velocity().x, GetParam().expectedSpeed, 1e-4f);
    // A force that stayed queued would double the speed here, for example from 5 to 10 m/s with
    // Impulse.
    Steps(1);
    EXPECT_NEAR(body.velocity().x, GetParam().expectedSpeed, 1e-4f);  // once only
}

// Force and Acceleration are spread over the 0.02 s step, Impulse and VelocityChange are not;
// Force and Impulse divide by the mass. This gives 0.1, 0.2, 5 and 10 m/s.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ModeCase{ForceMode::Force, 10.0f / 2.0f * 0.02f},
                                           ModeCase{ForceMode::Acceleration, 10.0f * 0.02f},
                                           ModeCase{ForceMode::Impulse, 10.0f / 2.0f},
                                           ModeCase{ForceMode::VelocityChange, 10.0f}));

TEST_F(RigidbodyTest, RelativeForceAndTorqueFollowTheBody) {
    GameObject& box = Box("Box", {0.0f, 5.0f, 0.0f});
    box.transform().SetRotation(math::Euler(0.0f, 90.0f, 0.0f));  // forward is world +X
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    body.useGravity = false;
    // The yaw turns local +Z into world +X. Without that turn the 3 m/s would appear in z and
    // leave x at zero. The torque axis is the yaw axis itself, so it reads the same in both
    // frames.
    body.AddRelativeForce({0.0f, 0.0f, 3.0f}, ForceMode::VelocityChange);
    body.AddRelativeTorque({0.0f, 1.0f, 0.0f}, ForceMode::VelocityChange);
    Steps(1);
    EXPECT_NEAR(body.velocity().x, 3.0f, 1e-4f);
    EXPECT_NEAR(body.velocity().z, 0.0f, 1e-4f);
    EXPECT_NEAR(body.angularVelocity().y, 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, ExplosionForcePushesAwayAndFadesWithDistance) {
    std::vector<Rigidbody*> bodies;
    for (float x : {2.0f, 6.0f, 12.0f}) {
        Rigidbody& body = *Box("Box", {x, 0.0f, 0.0f}).GetComponent<Rigidbody>();
        body.useGravity = false;
        // The falloff uses the distance to the body's centre: the box at 2 gets 8 m/s, where
        // measuring to its near face at 1.5 would give 8.5. The one at 6 gets 10 x (1 - 6/10) = 4.
        body.AddExplosionForce(10.0f, Vector3(0.0f), 10.0f, 0.0f, ForceMode::VelocityChange);
        bodies.push_back(&body);
    }
    Steps(1);
    EXPECT_NEAR(bodies[0]->velocity().x, 8.0f, 1e-3f);  // 10 x (1 - 2/10)
    EXPECT_NEAR(bodies[1]->velocity().x, 4.0f, 1e-3f);
    EXPECT_EQ(bodies[2]->velocity(), Vector3(0.0f));  // beyond the radius
}

TEST_F(RigidbodyTest, KinematicBodyIgnoresGravityAndPushesWhatItMeets) {
    Ground();
    GameObject& pusher = Box("Pusher", {-3.0f, 0.5f, 0.0f}, Vector3(1.0f), 10.0f);
    Rigidbody& kinematic = *pusher.GetComponent<Rigidbody>();
    kinematic.isKinematic = true;
    GameObject& crate = Box("Crate", {0.0f, 0.5f, 0.0f});
    Steps(20);
    EXPECT_FLOAT_EQ(pusher.transform().position().y, 0.5f);  // no gravity, no fall
    for (int i = 0; i < 100; ++i) {
        // The target is taken from the current transform, so the pusher advances only if each step
        // writes the reached position back. 100 moves of 0.04 m lead from -3 to 1.
        kinematic.MovePosition(pusher.transform().position() + Vector3(0.04f, 0.0f, 0.0f));
        Steps(1);
    }
    EXPECT_NEAR(pusher.transform().position().x, 1.0f, 1e-3f);
    EXPECT_GT(crate.transform().position().x, 1.4f);  // pushed ahead
    kinematic.AddForce({0.0f, 1000.0f, 0.0f}, ForceMode::Impulse);
    Steps(5);
    EXPECT_FLOAT_EQ(pusher.transform().position().y, 0.5f);  // forces do not move it
    // Back to dynamic: it falls under gravity again.
    pusher.transform().SetPosition({-5.0f, 4.0f, 0.0f});
    kinematic.isKinematic = false;
    Steps(10);
    // Ten steps of gravity drop it about 0.22 m, to roughly 3.78. Had the earlier impulse been
    // kept until the body turned dynamic, 1000 on 10 kg would throw it upwards at 100 m/s instead.
    EXPECT_LT(pusher.transform().position().y, 3.8f);
}

TEST_F(RigidbodyTest, WritingTheTransformTeleportsTheBodyAlsoWhileInactive) {
    Ground();
    GameObject& box = Box("Box", {0.0f, 0.5f, 0.0f});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    Steps(5);
    box.transform().SetPosition({10.0f, 0.5f, 3.0f});
    Steps(1);
    EXPECT_NEAR(box.transform().position().x, 10.0f, 0.005f);
    EXPECT_NEAR(box.transform().position().z, 3.0f, 0.005f);
    body.SetVelocity({0.0f, 0.0f, 5.0f});
    box.SetActive(false);
    EXPECT_EQ(Physics::Raycast({10.0f, 5.0f, 3.0f}, {0.0f, -1.0f, 0.0f}, 20.0f), true);  // the ground
    // Written while the box is inactive and then stepped over. The position is read once right
    // after activation and again after two steps, which shows that the body took the new place too
    // and does not pull the transform back to the old one.
    box.transform().SetPosition({-7.0f, 0.5f, 0.0f});
    Steps(3);
    box.SetActive(true);
    EXPECT_NEAR(box.transform().position().x, -7.0f, 1e-4f);
    EXPECT_EQ(body.velocity(), Vector3(0.0f));  // comes back at rest
    Steps(2);
    EXPECT_NEAR(box.transform().position().x, -7.0f, 0.005f);
}

TEST_F(RigidbodyTest, ConstraintsFreezeMotionAlongWorldAxes) {
    GameObject& box = Box("Box", {0.0f, 5.0f, 0.0f});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    // Gravity stays on, so the frozen Y axis has to hold against it, while X stays free: 2 m/s for
    // 0.2 s is about 0.4 m.
    body.constraints = RigidbodyConstraints::FreezePositionY | RigidbodyConstraints::FreezeRotation;
    body.AddForce({2.0f, 0.0f, 0.0f}, ForceMode::VelocityChange);
    body.AddTorque({5.0f, 5.0f, 5.0f}, ForceMode::VelocityChange);
    Steps(10);
    EXPECT_FLOAT_EQ(box.transform().position().y, 5.0f);
    EXPECT_GT(box.transform().position().x, 0.3f);
    EXPECT_LT(math::Angle(box.transform().rotation(), math::kIdentity), 1e-3f);
}

TEST_F(RigidbodyTest, CentreOfMassDecidesWhetherAForceTurnsTheBody) {
    GameObject& centred = Box("Centred", {0.0f, 5.0f, 0.0f});
    GameObject& offset = Box("Offset", {5.0f, 5.0f, 0.0f});
    // The force acts at the pivot, now 0.4 m below the centre of mass. That lever turns an impulse
    // of 2 along Z into an angular impulse of 0.8 about X; the centred box has no lever and must
    // not spin.
    offset.GetComponent<Rigidbody>()->centerOfMass = Vector3(0.0f, 0.4f, 0.0f);
    for (GameObject* o : {&centred, &offset}) {
        Rigidbody& body = *o->GetComponent<Rigidbody>();
        body.useGravity = false;
        body.AddForceAtPosition({0.0f, 0.0f, 2.0f}, o->transform().position(), ForceMode::Impulse);
    }
    Steps(2);
    EXPECT_NEAR(math::Length(centred.GetComponent<Rigidbody>()->angularVelocity()), 0.0f, 1e-5f);
    EXPECT_GT(std::fabs(offset.GetComponent<Rigidbody>()->angularVelocity().x), 0.5f);
    // The box has turned by now, so the local offset has to be rotated before it is added to the
    // position.
    const Vector3 expected =
        offset.transform().position() + offset.transform().rotation() * Vector3(0.0f, 0.4f, 0.0f);
    EXPECT_LT(math::Distance(offset.GetComponent<Rigidbody>()->worldCenterOfMass(), expected), 1e-4f);
}

TEST_F(RigidbodyTest, GravityCanChangeAtRunTimeAndResetsWithTheScene) {
    GameObject& box = Box("Box", {0.0f, 50.0f, 0.0f});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    body.angularDrag = 0.0f;
    Physics::SetGravity({0.0f, -1.62f, 0.0f});
    Steps(50);
    EXPECT_NEAR(body.velocity().y, -1.62f, 0.01f);
    Value values = Value::MakeObject();
    values.Set("gravity", Value::MakeArray({Value(0.0f), Value(-20.0f), Value(0.0f)}));
    physics().SceneLoaded(values);
    EXPECT_EQ(Physics::gravity(), Vector3(0.0f, -20.0f, 0.0f));
    // Scene values without a gravity entry restore the default rather than keep the -20 of the
    // scene before.
    physics().SceneLoaded(Value::MakeObject());
    EXPECT_EQ(Physics::gravity(), Vector3(0.0f, -9.81f, 0.0f));
    body.useGravity = false;
    // Read after gravity is switched off for the body; with no pull left, the speed must stay as
    // it is.
    const float vy = body.velocity().y;
    Steps(10);
    EXPECT_NEAR(body.velocity().y, vy, 1e-4f);
}

TEST_F(RigidbodyTest, ConstantForceActsOnlyWhileEnabled) {
    GameObject& box = Box("Box", {0.0f, 5.0f, 0.0f}, Vector3(1.0f), 2.0f);
    box.transform().SetRotation(math::Euler(0.0f, 90.0f, 0.0f));
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    body.useGravity = false;
    body.angularDrag = 0.0f;
    ConstantForce& push = box.AddComponent<ConstantForce>();
    push.relativeForce = Vector3(0.0f, 0.0f, 4.0f);  // along the body's forward: world +X
    push.force = Vector3(0.0f, 2.0f, 0.0f);
    Steps(50);  // one second: a = 2 m/s^2 along X, 1 m/s^2 up
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-3f);
    EXPECT_NEAR(body.velocity().y, 1.0f, 1e-3f);
    push.SetEnabled(false);
    // With the push off the speed is kept, not lost. Had it gone on acting, another half second
    // would bring x to 3 m/s.
    Steps(25);
    EXPECT_NEAR(body.velocity().x, 2.0f, 1e-3f);
    push.SetEnabled(true);
    push.force = Vector3(0.0f);
    push.relativeForce = Vector3(0.0f);
    push.relativeTorque = Vector3(0.0f, 1.0f, 0.0f);
    Steps(5);
    EXPECT_GT(body.angularVelocity().y, 0.0f);
}

TEST_F(RigidbodyTest, CopiesCarryTheStoredFields) {
    GameObject& original = Box("Original", {0.0f, 5.0f, 0.0f}, Vector3(2.0f, 1.0f, 3.0f), 7.0f);
    Rigidbody& body = *original.GetComponent<Rigidbody>();
    body.drag = 0.5f;
    body.isKinematic = true;
    body.centerOfMass = Vector3(0.0f, -0.3f, 0.1f);
    body.constraints = RigidbodyConstraints::FreezeRotationX;
    original.GetComponent<BoxCollider>()->isTrigger = true;
    GameObject& copy = Instantiate(original, {3.0f, 1.0f, 0.0f}, math::kIdentity);
    const Rigidbody& copied = *copy.GetComponent<Rigidbody>();
    EXPECT_EQ(copied.mass, 7.0f);
    EXPECT_EQ(copied.drag, 0.5f);
    EXPECT_TRUE(copied.isKinematic);
    EXPECT_EQ(copied.centerOfMass, Vector3(0.0f, -0.3f, 0.1f));
    EXPECT_EQ(copied.constraints, RigidbodyConstraints::FreezeRotationX);
    EXPECT_EQ(copy.GetComponent<BoxCollider>()->size, Vector3(2.0f, 1.0f, 3.0f));
    EXPECT_TRUE(copy.GetComponent<BoxCollider>()->isTrigger);
    // The copied collider must belong to the copy's own body, not still point at the original's.
    EXPECT_EQ(copy.GetComponent<BoxCollider>()->attachedRigidbody(), &copied);
}

TEST_F(RigidbodyTest, NonFiniteInputIsIgnored) {
    GameObject& box = Box("Box", {0.0f, 5.0f, 0.0f});
    Rigidbody& body = *box.GetComponent<Rigidbody>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    body.AddForce({nan, 0.0f, 0.0f});
    body.SetVelocity({0.0f, nan, 0.0f});
    Physics::SetGravity({nan, 0.0f, 0.0f});
    // One NaN let through would spread to the position and stay there, as arithmetic on NaN gives
    // NaN again. The x check covers the force and the gravity, the y check the velocity.
    Steps(5);
    EXPECT_TRUE(std::isfinite(box.transform().position().x));
    EXPECT_TRUE(std::isfinite(box.transform().position().y));
    // A NaN direction has to count as a miss. Read as zero it would aim the ray straight up at the
    // box.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {nan, 1, 0}));
}

}  // namespace
}  // namespace platform::test
