/*
 * Drives Animator state machines frame by frame and checks states, animated transforms and event
 * calls. A trigger or an exit time moves the animator between states, the clip's tracks write to
 * child transforms, and clip events call methods that components on the same object publish
 * through Reflect. Time is counted in fixed steps of 0.02 s, so each expected moment can be given
 * as an exact frame number. DoorProbe and Recorder answer the events and note the frame in which
 * they were called.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/data/Json.h"
#include "platform/data/SceneLoader.h"
#include "platform/fx/Animator.h"

namespace platform::test {

// The door's own component, answering the event placed at the end of its opening clip.
class DoorProbe : public Component {
public:
    std::vector<std::int64_t> pausedAtFrame;
    void PauseAnimatorEvent() {
        pausedAtFrame.push_back(World::Current().frameCount());
        // This switches the animator off from inside its own event call, so the animator must cope
        // with being disabled while it is calling out.
        GetComponent<Animator>()->SetEnabled(false);
    }
    static void Reflect(Fields<DoorProbe>& f) {
        // Events name their method as text, so a method has to be registered here under that name
        // to be found.
        f.method("PauseAnimatorEvent", &DoorProbe::PauseAnimatorEvent);
    }
};
CARCOMBAT_COMPONENT(DoorProbe);

namespace {

// Fifty frames make one second of game time at time scale 1.
constexpr float kDt = 0.02f;

// A garage door as a scene file gives it: closed until "OpenDoor", then a one-second opening clip
// that lifts and tilts the panel and calls PauseAnimatorEvent when it is open.
constexpr const char* kDoorScene = R"({"objects": [{
  "name": "GarageDoor",
  "components": [
    {"type": "Animator", "fields": {
      "defaultState": "Closed",
      "states": [
        {"name": "Closed", "clip": {"name": "Door_Closed"},
         "transitions": [{"trigger": "OpenDoor", "to": "Door_Open"}]},
        {"name": "Door_Open",
         "clip": {"name": "Door_Open", "length": 1.0,
                  "tracks": [
                    {"path": "Panel", "property": "localPosition",
                     "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 3, 0]}]},
                    {"path": "Panel", "property": "localRotation",
                     "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [-90, 0, 0]}]}],
                  "events": [{"time": 1.0, "function": "PauseAnimatorEvent"}]},
         "transitions": [{"to": "Closed", "hasExitTime": true, "exitTime": 2.0}]}
      ]}},
    {"type": "DoorProbe"}
  ],
  "children": [{"name": "Panel"}]
}]})";

class AnimatorTest : public ::testing::Test {
protected:
    World world;

    // Builds the one-root scene outside the world, then hands that root over to the world, which
    // returns a reference to the object now in place.
    GameObject& LoadDoor() {
        BuiltScene built = BuildScene(ParseJson(kDoorScene, "door.json"), "door.json");
        return world.AddRoot(std::move(built.roots.front()));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    static Vector3 PanelPosition(GameObject& door) { return door.transform().Find("Panel")->localPosition(); }
};

TEST_F(AnimatorTest, TheGarageDoorOpensOnItsTriggerAndCallsBackOnceWhenOpen) {
    GameObject& door = LoadDoor();
    Animator& animator = *door.GetComponent<Animator>();
    DoorProbe& probe = *door.GetComponent<DoorProbe>();
    // Ten frames without a trigger: the closed state has to hold by itself.
    Frames(10);
    EXPECT_EQ(animator.currentState(), "Closed");
    EXPECT_EQ(PanelPosition(door), Vector3(0.0f));

    animator.SetTrigger("OpenDoor");  // an enemy car entered the trigger
    Frames(1);
    // The new state starts in this frame at clip time 0, so n frames later the clip stands at 0.02
    // n seconds.
    const std::int64_t opened = world.frameCount();
    EXPECT_EQ(animator.currentState(), "Door_Open");
    EXPECT_FALSE(animator.IsTriggerSet("OpenDoor")) << "the transition used the trigger up";

    Frames(25);
    // Half way through the one-second clip: y is half of 3, and the tilt is half of -90 degrees.
    // That is -45, which localEulerAngles gives as 315.
    EXPECT_NEAR(PanelPosition(door).y, 1.5f, 1e-4f);
    EXPECT_NEAR(door.transform().Find("Panel")->localEulerAngles().x, 315.0f, 1e-2f);
    EXPECT_TRUE(probe.pausedAtFrame.empty());

    Frames(25);
    ASSERT_EQ(probe.pausedAtFrame.size(), 1u);
    EXPECT_EQ(probe.pausedAtFrame[0], opened + 50) << "one second of game time after the door began";
    EXPECT_FALSE(animator.enabled());
    EXPECT_NEAR(PanelPosition(door).y, 3.0f, 1e-5f);

    // The clip stands at 1.0 s while the animator is off, so these 100 frames do not count towards
    // the exit time.
    Frames(100);  // frozen: no state change, no second call
    EXPECT_EQ(animator.currentState(), "Door_Open");
    EXPECT_EQ(probe.pausedAtFrame.size(), 1u);

    // The exit time is 2.0 clip lengths, which is 100 frames after opening. Fifty were used before
    // the pause, so 49 more make 99 and the door still holds; the next frame closes it. The event
    // at 1.0 s has already been called and must not come again on resuming.
    animator.SetEnabled(true);  // the car left the trigger: the animation goes on
    Frames(49);
    EXPECT_EQ(animator.currentState(), "Door_Open") << "held open until two clip lengths have passed";
    Frames(1);
    EXPECT_EQ(animator.currentState(), "Closed");
    EXPECT_EQ(probe.pausedAtFrame.size(), 1u);
}

// Triggers the copy alone. Its states must have been copied with it, and its track must move its
// own Panel while the original door stays closed.
TEST_F(AnimatorTest, ACopyOfTheDoorAnimatesOnItsOwn) {
    GameObject& door = LoadDoor();
    GameObject& copy = Instantiate(door, {20.0f, 0.0f, 0.0f}, math::kIdentity);
    ASSERT_EQ(copy.GetComponent<Animator>()->states.size(), 2u);
    copy.GetComponent<Animator>()->SetTrigger("OpenDoor");
    // One frame to take the transition and fifty to run the clip, with some to spare.
    Frames(60);
    EXPECT_EQ(copy.GetComponent<DoorProbe>()->pausedAtFrame.size(), 1u);
    EXPECT_NEAR(PanelPosition(copy).y, 3.0f, 1e-5f);
    EXPECT_EQ(door.GetComponent<Animator>()->currentState(), "Closed");
    EXPECT_EQ(PanelPosition(door), Vector3(0.0f));
}

// Notes each event as "label@frame", so one comparison checks the order, the number and the timing
// of the calls.
class Recorder : public Component {
public:
    std::vector<std::string> marks;
    void Mark(const std::string& label) {
        marks.push_back(label + "@" + std::to_string(World::Current().frameCount()));
    }
    static void Reflect(Fields<Recorder>& f) { f.method("Mark", &Recorder::Mark); }
};

// Makes an event that calls Recorder::Mark with the label as its argument.
AnimationEvent MarkAt(float time, const char* label) {
    AnimationEvent event;
    event.time = time;
    event.function = "Mark";
    event.argument = Value(label);
    return event;
}

TEST_F(AnimatorTest, LoopingClipsCallEachEventOncePerLoopInTimeOrderAndSpeedZeroHolds) {
    GameObject& beacon = GameObject::Create("Beacon");
    Recorder& recorder = beacon.AddComponent<Recorder>();
    Animator& animator = beacon.AddComponent<Animator>();
    AnimatorState blink;
    blink.name = "Blink";
    blink.clip.length = 0.5f;
    blink.clip.loop = true;
    // Listed out of time order on purpose; the calls must still come in order of time.
    blink.clip.events = {MarkAt(0.4f, "b"), MarkAt(0.0f, "start"), MarkAt(0.1f, "a")};  // any order
    animator.states.push_back(blink);

    // The clip is 0.5 s long, or 25 frames, so frame 51 is 50 frames in and starts the third
    // round. "a" at 0.1 s comes 5 frames after each start, in frames 6 and 31, and "b" at 0.4 s
    // comes 20 frames after it, in 21 and 46.
    Frames(51);
    // The state begins in frame 1 at clip time 0; clip time t is reached 50 t frames later.
    EXPECT_EQ(recorder.marks,
              (std::vector<std::string>{"start@1", "a@6", "b@21", "start@26", "a@31", "b@46", "start@51"}));
    EXPECT_NEAR(animator.normalizedTime(), 2.0f, 1e-4f);

    recorder.marks.clear();
    animator.speed = 0.0f;
    // Frame numbers go on while the clip is held: 51 + 30 + 30 = 111. At speed 2 each frame then
    // adds 0.04 s, so the clip reads 0.04, 0.08 and 0.12, and passes "a" at 0.1 s in frame 114.
    Frames(30);
    world.SetTimeScale(0.0f);
    animator.speed = 1.0f;
    Frames(30);
    EXPECT_TRUE(recorder.marks.empty()) << "speed 0 and a paused game both hold the clip";
    world.SetTimeScale(1.0f);
    animator.speed = 2.0f;
    Frames(3);
    EXPECT_EQ(recorder.marks, (std::vector<std::string>{"a@114"}))
        << "twice as fast: 0.1 s of clip in 2.5 frames";
}

TEST_F(AnimatorTest, FaultsInTheDataAreLoggedOnceAndNeverStopTheDoor) {
    std::vector<std::string> warnings;
    // The sink writes to a local vector, so the previous sink has to be put back before the test
    // ends.
    const LogSink previous = SetLogSink([&](LogLevel level, const std::string& line) {
        if (level != LogLevel::Info) warnings.push_back(line);
    });
    GameObject& door = GameObject::Create("BrokenDoor");
    GameObject::Create("Panel", &door.transform());
    Animator& animator = door.AddComponent<Animator>();
    AnimatorState closed;
    closed.name = "Closed";
    // Both transitions wait for the same trigger and are tried in order. The first leads to a
    // state that does not exist, and it must not use up the trigger or block the second.
    closed.transitions = {{"Open", "Nowhere", false, 1.0f}, {"Open", "Opening", false, 1.0f}};
    AnimatorState opening;
    opening.name = "Opening";
    opening.clip.length = 0.2f;
    // Two faulty tracks stand before the good one, to show that a fault skips just its own track.
    opening.clip.tracks = {{"Missing/Child", "localPosition", {{0.0f, Vector3(1.0f)}}},
                           {"Panel", "colour", {{0.0f, Vector3(1.0f)}}},
                           {"Panel", "localScale", {{0.0f, Vector3(1.0f)}, {0.2f, Vector3(2.0f)}}}};
    opening.clip.events = {{0.1f, "NobodyAnswers", Value()}};
    animator.states = {closed, opening};

    animator.SetTrigger("NoSuchTrigger");
    animator.SetTrigger("Open");
    Frames(30);
    // Playing an unknown state leaves the current one running. The further 30 frames would show
    // any warning that is repeated per frame.
    animator.Play("NoSuchState");
    Frames(30);
    SetLogSink(previous);
    EXPECT_EQ(animator.currentState(), "Opening") << "the broken transition is skipped, the next one taken";
    EXPECT_EQ(door.transform().Find("Panel")->localScale(), Vector3(2.0f)) << "the good track still runs";
    // Unknown trigger, unknown state (transition and Play), missing child, unknown property, no receiver.
    std::string all;
    for (const std::string& w : warnings) all += w + "\n";
    EXPECT_EQ(warnings.size(), 6u) << all;
}

}  // namespace
}  // namespace platform::test
