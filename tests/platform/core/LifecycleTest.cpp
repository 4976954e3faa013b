/*
 * Checks when components get their callbacks, how activation and destruction spread, and how
 * scaled time drives it all. The probes append to the list behind Events(), and the tests compare
 * that list or the probes' counters after calls to World::Step. Nothing advances between steps, so
 * the code between two of them shows what happens at once and what waits for the next frame.
 */
#include <gtest/gtest.h>

#include "Probe.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"

namespace platform::test {
namespace {

class LifecycleTest : public ::testing::Test {
protected:
    // The event list lives outside the fixture, so entries from an earlier test would otherwise
    // still be in it.
    void SetUp() override { Events().clear(); }
    World world;
};

TEST_F(LifecycleTest, AwakeAndEnableRunAtOnceStartBeforeFirstUpdate) {
    GameObject& o = GameObject::Create("A");
    Probe& p = o.AddComponent<Probe>();
    EXPECT_EQ(Events(), (std::vector<std::string>{"p.Awake", "p.OnEnable"}));
    p.label = "set-before-start";  // the adder sets fields before Start
    world.Step(0.02f);
    EXPECT_EQ(Events().back(), "set-before-start.Start");
    EXPECT_EQ(p.fixedUpdates, 1);
    EXPECT_EQ(p.updates, 1);
}

/// Every callback of its own comes from its base.
class InheritedProbe : public Probe {};

/// Only its start of its own.
class StartOnly : public Component {
public:
    void Start() override { Events().push_back("StartOnly.Start"); }
};

TEST_F(LifecycleTest, CallbacksComeFromTheTypeOrItsBasesInTheOrderComponentsJoined) {
    GameObject& o = GameObject::Create("A");
    o.AddComponent<StartOnly>();
    Probe& first = o.AddComponent<InheritedProbe>();
    Probe& second = GameObject::Create("B").AddComponent<Probe>();
    for (Probe* p : {&first, &second}) p->logUpdates = true;
    first.label = "first";
    second.label = "second";
    world.Step(0.02f);
    // The order goes phase by phase, not object by object: all the starts, then each probe's
    // FixedUpdate, then Update, then LateUpdate.
    EXPECT_EQ(Events(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.Awake", "p.OnEnable",
                                                  "StartOnly.Start", "first.Start", "second.Start",
                                                  "first.FixedUpdate", "second.FixedUpdate", "first.Update",
                                                  "second.Update", "first.LateUpdate", "second.LateUpdate"}));

    // One that leaves stops being called; one added later is called after the others.
    Destroy(&first);
    // Joins the first object, A, but is called after the probe on B, because the order follows
    // when components joined and not which object holds them.
    Probe& third = o.AddComponent<InheritedProbe>();
    third.logUpdates = true;
    third.label = "third";
    world.Step(0.02f);
    // The step before this carries the removal and the third probe's start, so it is dropped from
    // the list and only a settled frame is compared.
    Events().clear();
    world.Step(0.02f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"second.FixedUpdate", "third.FixedUpdate", "second.Update",
                                                  "third.Update", "second.LateUpdate", "third.LateUpdate"}));
}

TEST_F(LifecycleTest, DisabledComponentAwakesButNeitherEnablesNorUpdates) {
    GameObject& o = GameObject::Create("A");
    o.SetActive(false);
    Probe& p = o.AddComponent<Probe>();
    p.SetEnabled(false);
    EXPECT_TRUE(Events().empty());
    o.SetActive(true);
    // Activating the object brings the delayed Awake although the component is disabled, but
    // OnEnable has to wait for SetEnabled.
    EXPECT_EQ(Events(), (std::vector<std::string>{"p.Awake"}));
    world.Step(0.02f);
    EXPECT_EQ(p.updates, 0);
    p.SetEnabled(true);
    EXPECT_EQ(Events().back(), "p.OnEnable");
    world.Step(0.02f);
    EXPECT_EQ(Events().back(), "p.Start");
    EXPECT_EQ(p.updates, 1);
}

TEST_F(LifecycleTest, StartIsSkippedWhenSwitchedOffBeforeItsTurn) {
    GameObject& o = GameObject::Create("A");
    Probe& p = o.AddComponent<Probe>();
    // Switched off before the first step, so Start is still due and must be held back until the
    // object is active again.
    o.SetActive(false);
    world.Step(0.02f);
    EXPECT_EQ(Events(), (std::vector<std::string>{"p.Awake", "p.OnEnable", "p.OnDisable"}));
    o.SetActive(true);
    world.Step(0.02f);
    EXPECT_EQ(Events().back(), "p.Start");
    // One and not two, because the step taken while the object was inactive did not count.
    EXPECT_EQ(p.updates, 1);
}

TEST_F(LifecycleTest, ParentActivationReachesChildrenAndDestroyIsDeferred) {
    GameObject& parent = GameObject::Create("Parent");
    GameObject& child = GameObject::Create("Child", &parent.transform());
    Probe& p = child.AddComponent<Probe>();
    Ref<GameObject> ref(child);
    Ref<Probe> probeRef(p);
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    // The child's own flag stays set. It is inactive only through its parent, so reactivating the
    // parent is enough to bring it back.
    EXPECT_TRUE(child.activeSelf());
    parent.SetActive(true);
    Destroy(parent);
    EXPECT_TRUE(ref.IsSet()) << "destroyed objects stay readable until the end of the frame";
    world.Step(0.02f);
    EXPECT_FALSE(ref.IsSet());
    EXPECT_FALSE(probeRef.IsSet());
    EXPECT_THROW(probeRef->label, MissingReferenceError);
    EXPECT_EQ(Events().back(), "p.OnDestroy");
}

TEST_F(LifecycleTest, ARefReadsNullOnceItsTargetIsDeletedEvenWhileItsTokenIsStillHeld) {
    auto detached = std::make_unique<GameObject>("Detached");
    // Holding the token keeps it in memory after the object is gone. A reference must therefore go
    // by the alive flag, not by whether the token still exists.
    const std::shared_ptr<LifeToken> kept = detached->Token();  // as the physics records keep it
    const Ref<GameObject> ref(detached.get());
    const Ref<GameObject> copy = ref;
    Ref<GameObject> reset = ref;
    reset.Reset();
    EXPECT_EQ(ref.Get(), detached.get());
    EXPECT_EQ(copy.Get(), detached.get());
    EXPECT_FALSE(reset.IsSet());
    detached.reset();
    EXPECT_FALSE(kept->alive);
    EXPECT_FALSE(ref.IsSet());
    EXPECT_FALSE(copy.IsSet());
    EXPECT_THROW(ref->name(), MissingReferenceError);
    const Ref<GameObject> none;
    EXPECT_FALSE(none.IsSet());
}

TEST_F(LifecycleTest, DelayedDestroyCountsScaledTime) {
    GameObject& o = GameObject::Create("A");
    Ref<GameObject> ref(o);
    Destroy(o, 1.0f);
    world.SetTimeScale(0.0f);
    // A hundred steps at scale zero add no scaled time, so the full second of delay is still to
    // come.
    for (int i = 0; i < 100; ++i) world.Step(0.02f);
    EXPECT_TRUE(ref.IsSet());
    world.SetTimeScale(1.0f);
    // 49 steps of 0.02 make 0.98 seconds, just short of the delay.
    for (int i = 0; i < 49; ++i) world.Step(0.02f);
    EXPECT_TRUE(ref.IsSet());
    // Two steps take the sum to 1.02, so the result does not depend on how fifty rounded additions
    // of 0.02 compare with exactly 1.
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_FALSE(ref.IsSet());
}

TEST_F(LifecycleTest, TimeScaleZeroStopsPhysicsStepsButNotUpdates) {
    GameObject& o = GameObject::Create("A");
    Probe& p = o.AddComponent<Probe>();
    world.Step(0.02f);
    world.SetTimeScale(0.0f);
    // Starts at a value that a delta time cannot have here, so the zero found below must have been
    // read during the loop.
    float seenDelta = -1.0f;
    for (int i = 0; i < 10; ++i) {
        world.Step(0.02f);
        seenDelta = Time::deltaTime();
    }
    // The single physics step comes from the frame before time stopped. Updates go on: 1 + 10 =
    // 11.
    EXPECT_EQ(p.fixedUpdates, 1);
    EXPECT_EQ(p.updates, 11);
    EXPECT_EQ(seenDelta, 0.0f);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.02f);
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTimeAtFixedLength) {
    GameObject& o = GameObject::Create("A");
    Probe& p = o.AddComponent<Probe>();
    for (int i = 0; i < 60; ++i) world.Step(1.0f / 60.0f);  // one second
    // One second divided into physics steps of 0.02 gives 50. A frame of 1/60 is shorter than
    // that, so some of the 60 frames run no physics step.
    EXPECT_EQ(p.fixedUpdates, 50);
}

TEST_F(LifecycleTest, ThrowingUpdateEndsOnlyThatCallback) {
    std::vector<std::string> logged;
    // The sink writes to a local list, so the previous sink has to be restored before this test
    // returns.
    LogSink previous = SetLogSink([&](LogLevel, const std::string& m) { logged.push_back(m); });
    GameObject& a = GameObject::Create("A");
    Probe& bad = a.AddComponent<Probe>();
    bad.throwInUpdate = true;
    Probe& good = GameObject::Create("B").AddComponent<Probe>();
    for (int i = 0; i < 5; ++i) world.Step(0.02f);
    SetLogSink(previous);
    EXPECT_EQ(good.updates, 5);
    // The faulty probe goes on being called in each of the five frames. Its exception neither
    // disables it nor keeps the other probe from its turn.
    EXPECT_EQ(bad.updates, 5);
    EXPECT_EQ(logged.size(), 1u) << "a repeating fault is logged once";
}

}  // namespace
}  // namespace platform::test
