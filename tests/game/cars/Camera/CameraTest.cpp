// The follow-camera rig's step, both camera managers' view rules, the shake and the look-at props.
#include <gtest/gtest.h>

#include "cars/Camera/CameraManager.h"
#include "cars/Camera/CameraManagerP2.h"
#include "cars/Camera/CameraShake.h"
#include "cars/Camera/FollowCameraRig.h"
#include "cars/Camera/LookAtCamera.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"
#include "platform/data/Json.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace {

using namespace platform;

// Exercises the follow rig, the two camera managers, the shake and the look-at prop in small
// scenes built by hand. CameraObject and RigSet make the tree of rig, pivot and cameras. Pad
// writes a raw control and steps the world once, so that a manager reads it and switches the
// views, and On reads the result back. Controls must be set before the step that should see them,
// and a view can depend on earlier steps because the front view latches.
GameObject& CameraObject(const char* name, const char* tag, Transform* parent, bool on) {
    GameObject& o = GameObject::Create(name, parent);
    o.SetTag(tag);
    o.AddComponent<Camera>().SetEnabled(on);
    o.AddComponent<AudioListener>().SetEnabled(on);
    return o;
}

/// A rig with its pivot and main camera, a front and a rear camera, and the player's manager.
template <class Manager>
struct RigSet {
    // The flag picks the tags and must agree with the template argument: false with CameraManager,
    // true with CameraManagerP2. Nothing here ties the two together.
    explicit RigSet(bool p2) {
        rigObject = &GameObject::Create(p2 ? "CameraRigP2" : "CameraRig");
        rigObject->SetTag(p2 ? "CameraPivotP2" : "CameraPivot");
        GameObject& pivot = GameObject::Create("Pivot", &rigObject->transform());
        // The main camera hangs under the pivot, while front and rear hang directly under the rig.
        // The rig test expects m_Pivot to be the main camera's parent.
        main = &CameraObject("MainCamera", p2 ? "MainCameraP2" : "MainCamera", &pivot.transform(), true);
        front = &CameraObject("CameraFront", p2 ? "FrontCameraP2" : "CameraFront", &rigObject->transform(),
                              false);
        rear =
            &CameraObject("CameraRear", p2 ? "RearCameraP2" : "CameraRear", &rigObject->transform(), false);
        // Switched on although its camera is off, so that a test can see the manager's start
        // switch it off.
        front->GetComponent<AudioListener>()->SetEnabled(true);
        // The rig takes its camera when it is created, so the cameras come first.
        rig = &rigObject->AddComponent<FollowCameraRig>();
        rig->playersTAG = p2 ? "Player2" : "Player";
        manager = &rigObject->AddComponent<Manager>();
    }
    // One digit each for main, front and rear, in that order: "100" is the follow view, "010" the
    // front view and "001" the rear view.
    std::string On() const {
        std::string s;
        for (GameObject* c : {main, front, rear}) s += c->GetComponent<Camera>()->enabled() ? "1" : "0";
        return s;
    }
    GameObject* rigObject = nullptr;
    FollowCameraRig* rig = nullptr;
    GameObject *main = nullptr, *front = nullptr, *rear = nullptr;
    Manager* manager = nullptr;
};

class CameraTest : public ::testing::Test {
protected:
    // The triggers are inverted, so a control at 1 reads -1 on its axis and one at 0.99 reads
    // -0.99. The pad2 axes mirror those of pad1, with j2 added to the name.
    void SetUp() override {
        // Exact shoulder values: no dead zones, so -0.99 reads -0.99.
        input.SetConfig(ParseInputConfig(ParseJson(R"({"axes": [
            {"name": "Axis 4", "analog": ["pad1:rightx"], "deadZone": 0},
            {"name": "Axis 5", "analog": ["pad1:righty"], "deadZone": 0},
            {"name": "L", "analog": [{"control": "pad1:lefttrigger", "invert": true}], "deadZone": 0},
            {"name": "R", "analog": [{"control": "pad1:righttrigger", "invert": true}], "deadZone": 0},
            {"name": "Axis 4 j2", "analog": ["pad2:rightx"], "deadZone": 0},
            {"name": "Axis 5 j2", "analog": ["pad2:righty"], "deadZone": 0},
            {"name": "L j2", "analog": [{"control": "pad2:lefttrigger", "invert": true}], "deadZone": 0},
            {"name": "R j2", "analog": [{"control": "pad2:righttrigger", "invert": true}], "deadZone": 0}]})",
                                                   "test"),
                                         "test"));
    }
    // Runs exactly one step. To change two controls within the same step, set the first with
    // input.SetControl and the last one through Pad.
    void Pad(const char* control, float value) {
        input.SetControl(control, value);
        world.Step(0.02f);
    }
    // The tag also serves as the object's name. The car has no Rigidbody unless the test adds one.
    static GameObject& Car(const char* tag, Vector3 at = Vector3(0.0f)) {
        GameObject& car = GameObject::Create(tag);
        car.SetTag(tag);
        car.transform().SetPosition(at);
        return car;
    }

    World world;
    // Must stay below world: members are initialised in the order of declaration, and this one
    // calls into world.
    InputSystem& input = world.GetOrAddSystem<InputSystem>();
};

TEST_F(CameraTest, ShouldersSwitchRearAndLatchedFrontViewsAndTheStickOrbits) {
    RigSet<CameraManager> set(false);
    world.Step(0.02f);
    EXPECT_FALSE(set.front->GetComponent<AudioListener>()->enabled());  // switched off at start
    EXPECT_EQ(set.On(), "100");
    Pad("pad1:righttrigger", 1.0f);  // R = -1: rear view while held
    EXPECT_EQ(set.On(), "001");
    // The rear view sets both speeds to 7; back in the follow view the roll speed is 3.
    EXPECT_EQ(set.rig->m_TurnSpeed, 7.0f);
    EXPECT_EQ(set.rig->m_RollSpeed, 7.0f);
    Pad("pad1:righttrigger", 0.99f);  // -0.99 is not pressed: follow view
    EXPECT_EQ(set.On(), "100");
    EXPECT_EQ(set.rig->m_RollSpeed, 3.0f);
    Pad("pad1:righttrigger", 0.0f);
    Pad("pad1:lefttrigger", 1.0f);  // L = -1: front view, latched
    EXPECT_EQ(set.On(), "010");
    EXPECT_TRUE(set.manager->busy);
    EXPECT_TRUE(set.front->GetComponent<AudioListener>()->enabled());
    EXPECT_FALSE(set.main->GetComponent<AudioListener>()->enabled());
    Pad("pad1:lefttrigger", 0.0f);
    EXPECT_EQ(set.On(), "010");  // still latched
    input.SetControl("pad1:lefttrigger", 1.0f);
    Pad("pad1:righttrigger", 1.0f);  // both together keep a latched front view
    EXPECT_EQ(set.On(), "010");
    // The left trigger goes up while the right one is still held. Writing the right one again
    // changes nothing and only supplies the step.
    input.SetControl("pad1:lefttrigger", 0.0f);
    Pad("pad1:righttrigger", 1.0f);  // the rear view unlatches it
    EXPECT_EQ(set.On(), "001");
    EXPECT_FALSE(set.manager->busy);
    Pad("pad1:righttrigger", 0.0f);
    EXPECT_EQ(set.On(), "100");
    // The left trigger must not get a step of its own here. Pressed alone it would latch the front
    // view, which both together then keep, giving "010" and not "100".
    input.SetControl("pad1:lefttrigger", 1.0f);
    Pad("pad1:righttrigger", 1.0f);  // both together without a latch: the follow view
    EXPECT_EQ(set.On(), "100");

    // Taken just before the stick moves, so the angle measured below is the turn of a single step.
    const Quaternion before = set.rigObject->transform().localRotation();
    input.SetControl("pad1:righttrigger", 0.0f);
    input.SetControl("pad1:lefttrigger", 1.0f);
    Pad("pad1:rightx", 0.5f);  // the stick wins over the shoulders
    EXPECT_EQ(set.rig->m_TurnSpeed, 0.0f);
    // Half deflection turns 1.5 degrees in one step. The split-screen test gets -3 from a full
    // deflection to the other side, so the turn is 3 degrees per step times the stick.
    EXPECT_FLOAT_EQ(set.manager->yRot, 1.5f);
    EXPECT_NEAR(math::Angle(before, set.rigObject->transform().localRotation()), 1.5f, 1e-3f);
    // The left trigger is down during this step, and would latch the front view if the stick did
    // not come first.
    EXPECT_FALSE(set.manager->busy);
    EXPECT_EQ(set.On(), "100");  // views untouched while orbiting
}

TEST_F(CameraTest, TheFrontViewTakesItsHalfOfTheSplitScreen) {
    RigSet<CameraManager> one(false);
    RigSet<CameraManagerP2> two(true);
    Car("Player");
    Car("Player2");
    world.Step(0.02f);
    input.SetControl("pad1:lefttrigger", 1.0f);
    Pad("pad2:lefttrigger", 1.0f);
    // The two rects differ only in their second component, 0.5 for player one and -0.5 for player
    // two, which sets the views apart.
    EXPECT_EQ(one.front->GetComponent<Camera>()->rect, Vector4(0.0f, 0.5f, 1.0f, 1.0f));
    EXPECT_EQ(two.front->GetComponent<Camera>()->rect, Vector4(0.0f, -0.5f, 1.0f, 1.0f));
    EXPECT_EQ(two.On(), "010");
    EXPECT_TRUE(
        two.main->GetComponent<AudioListener>()->enabled());  // player two leaves the main one as it is
    Pad("pad2:lefttrigger", 0.0f);
    Pad("pad2:rightx", -1.0f);
    EXPECT_FLOAT_EQ(two.manager->yRot, -3.0f);
    // The second pad's stick must not reach player one's manager.
    EXPECT_EQ(one.manager->yRot, 0.0f);
}

TEST_F(CameraTest, TheRigLerpsTowardTheCarAndFindsItAgainWhenItComesBack) {
    GameObject& car = Car("Player", {10.0f, 0.0f, 0.0f});
    // Kinematic, so gravity does not move the car and its x stays at the 10 used in the sums
    // below.
    car.AddComponent<Rigidbody>().isKinematic = true;
    RigSet<CameraManager> set(false);
    world.Step(0.02f);
    set.rig->m_MoveSpeed = 5.0f;  // the manager's follow view had set 7
    EXPECT_EQ(set.rig->m_Target.Get(), &car.transform());
    EXPECT_TRUE(set.rig->targetRigidbody);
    EXPECT_EQ(set.rig->m_Cam.Get(), &set.main->transform());
    EXPECT_EQ(set.rig->m_Pivot.Get(), set.main->transform().parent());
    // Read after the step, which may already have moved the rig. The expected point is half of
    // what is left: from x = 2 it would be 2 + 8 x 0.5 = 6.
    const float x = set.rigObject->transform().position().x;
    set.rig->FollowTarget(0.1f);  // 0.1 x 5: half-way
    EXPECT_NEAR(set.rigObject->transform().position().x, x + (10.0f - x) * 0.5f, 1e-4f);
    // Zero and negative time steps must leave the rig where it is, so the same position is
    // expected again.
    set.rig->FollowTarget(0.0f);
    set.rig->FollowTarget(-1.0f);
    EXPECT_NEAR(set.rigObject->transform().position().x, x + (10.0f - x) * 0.5f, 1e-4f);

    // The old car is only inactive, not destroyed. One step must be enough for the rig to let go
    // of it and take the other car with the same tag.
    car.SetActive(false);
    GameObject& other = Car("Player", {0.0f, 0.0f, 20.0f});
    world.Step(0.02f);
    EXPECT_EQ(set.rig->m_Target.Get(), &other.transform());
}

TEST_F(CameraTest, TheRigStopsTurningWithACarThatSpinsFasterThanTheLimit) {
    GameObject& car = Car("Player");
    RigSet<CameraManager> set(false);
    // The rig is to be moved by the direct FollowTarget calls below, each with a step of 0.02 s,
    // and not by the world's own updates.
    set.rig->m_UpdateType = FollowCameraRig::UpdateType::ManualUpdate;
    world.Step(0.02f);
    // Starts at full turning, so that the fall caused by the fast spin can be seen.
    set.rig->m_CurrentTurnAmount = 1.0f;
    float heading = 0.0f;
    // Each pass turns the car by 2.4 degrees, 60 degrees in all.
    for (int i = 0; i < 25; ++i) {  // 120 degrees per second for half a second
        heading += 120.0f * 0.02f;
        car.transform().SetEulerAngles({0.0f, heading, 0.0f});
        set.rig->FollowTarget(0.02f);
    }
    EXPECT_LT(set.rig->m_CurrentTurnAmount, 0.15f);  // smoothing time 0.1 s toward 0
    const float low = set.rig->m_CurrentTurnAmount;
    // Now 1.2 degrees a pass, 30 degrees in all. The amount must rise above its low point but stay
    // under 0.6 after half a second, which shows that it recovers more slowly than it fell.
    for (int i = 0; i < 25; ++i) {  // 60 degrees per second: back up, slowly (1 s)
        heading += 60.0f * 0.02f;
        car.transform().SetEulerAngles({0.0f, heading, 0.0f});
        set.rig->FollowTarget(0.02f);
    }
    EXPECT_GT(set.rig->m_CurrentTurnAmount, low);
    EXPECT_LT(set.rig->m_CurrentTurnAmount, 0.6f);
    // The heading ends at 60 + 30 = 90 degrees. DeltaAngle folds it into the range -180 to 180, so
    // the check still holds if the loops turn the car further.
    EXPECT_NEAR(set.rig->m_LastFlatAngle, math::DeltaAngle(0.0f, heading), 1e-3f);
}

TEST_F(CameraTest, TheShakeJittersInThePlaneAndPutsTheObjectBack) {
    GameObject& cam = GameObject::Create("Cam");
    cam.transform().SetLocalPosition({1.0f, 2.0f, 3.0f});
    auto& shake = cam.AddComponent<CameraShake>();
    world.Step(0.02f);
    shake.StartCoroutine(shake.Shake(0.1f, 0.5f));
    // No step has run since the shake began. The object started at x = 1 and y = 2, outside the
    // 0.5 limits, so the checks pass only if the first jitter is applied at once, and around zero,
    // not around the old position.
    const Vector3 p = cam.transform().localPosition();
    EXPECT_LE(std::fabs(p.x), 0.5f);
    EXPECT_LE(std::fabs(p.y), 0.5f);
    EXPECT_EQ(p.z, 3.0f);
    // Ten steps make 0.2 s, twice the length of the shake, so it is over and the position must be
    // restored exactly.
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    EXPECT_EQ(cam.transform().localPosition(), Vector3(1.0f, 2.0f, 3.0f));
}

TEST_F(CameraTest, LookAtCameraTurnsAtItsPeriodTowardPlayerOneElsePlayerTwo) {
    GameObject& sign = GameObject::Create("Sign");
    auto& look = sign.AddComponent<LookAtCamera>();
    GameObject& two = Car("Player2", {0.0f, 0.0f, 10.0f});
    for (int i = 0; i < 7; ++i) world.Step(0.02f);  // past 0.1 s
    EXPECT_EQ(look.car.Get(), &two);
    EXPECT_GT(math::Dot(sign.transform().forward(), math::kForward), 0.99f);
    // Seven steps reach 0.14 s: the action due at 0.1 s has run once and the next is due one
    // period later.
    EXPECT_FLOAT_EQ(look.nextActionTime, 0.2f);
    GameObject& one = Car("Player", {10.0f, 0.0f, 0.0f});
    // This step ends at about 0.16 s, before the next action at 0.2 s. The choice of car is
    // therefore renewed without waiting for the period.
    world.Step(0.02f);
    EXPECT_EQ(look.car.Get(), &one);
}

}  // namespace
