/*
 * Checks coroutines run by a component: when they first run, how waits end and what stops them.
 * Door offers one routine for each kind of wait, and its log and counter show how far a routine
 * has come. The tests start them, step frames of 0.1 s and look at these or at the returned
 * handle.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace platform::test {
namespace {

class Door : public Component {
public:
    std::vector<std::string> log;
    int waitsDone = 0;
    bool flag = false;

    Routine OpenFor(float seconds) {
        log.push_back("open");
        co_await Seconds(seconds);
        log.push_back("close");
    }
    Routine Blink() {
        // Never finishes by itself, so a handle that is no longer running shows that something
        // else ended it.
        for (;;) {
            ++waitsDone;
            co_await NextFrame();
        }
    }
    Routine WaitFlag() {
        co_await Until([this] { return flag; });
        log.push_back("flag");
    }
    Routine Failing() {
        // Waits first, so that the exception comes during a frame and not inside StartCoroutine.
        co_await NextFrame();
        throw MissingReferenceError("gone");
    }
    Routine Hazard() {
        co_await Seconds(0.5f);
        log.push_back("hazard");
    }
    // Only Hazard is registered, and so can be started by its name alone.
    static void Reflect(Fields<Door>& f) { f.method("Hazard", &Door::Hazard); }
};

class RoutineTest : public ::testing::Test {
protected:
    World world;
    GameObject& object = GameObject::Create("Door");
    Door& door = object.AddComponent<Door>();
    void Frames(int n, float dt = 0.1f) {
        for (int i = 0; i < n; ++i) world.Step(dt);
    }
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndWaitsCountScaledTime) {
    door.StartCoroutine(door.OpenFor(1.0f));
    EXPECT_EQ(door.log, (std::vector<std::string>{"open"}));
    Frames(9);
    EXPECT_EQ(door.log.size(), 1u);
    world.SetTimeScale(0.0f);
    Frames(50);
    EXPECT_EQ(door.log.size(), 1u) << "a paused game holds scaled waits";
    world.SetTimeScale(1.0f);
    // 0.9 s had passed before the pause; two frames take it to 1.1 s, clear of rounding at the 1 s
    // mark.
    Frames(2);
    EXPECT_EQ(door.log.back(), "close");
}

TEST_F(RoutineTest, ZeroWaitStillLastsOneFrame) {
    door.StartCoroutine(door.OpenFor(0.0f));
    EXPECT_EQ(door.log.size(), 1u);
    Frames(1);
    EXPECT_EQ(door.log.size(), 2u);
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutinesDeactivatingEndsThem) {
    RoutineHandle h = door.StartCoroutine(door.Blink());
    door.SetEnabled(false);
    Frames(3);
    // One pass at the start and one in each of three frames. The count stays at 4 below, as
    // switching the object on again does not revive the routine.
    EXPECT_EQ(door.waitsDone, 4);
    EXPECT_TRUE(h.IsRunning());
    object.SetActive(false);
    EXPECT_FALSE(h.IsRunning());
    object.SetActive(true);
    Frames(3);
    EXPECT_EQ(door.waitsDone, 4);
}

TEST_F(RoutineTest, StopByNameStopsEveryRunOfThatName) {
    door.StartCoroutine("Hazard");
    door.StartCoroutine("Hazard");
    RoutineHandle other = door.StartCoroutine(door.Blink(), "Other");
    door.StopCoroutine("Hazard");
    // One second, twice the wait in Hazard, so a run that was not stopped would have written to
    // the log.
    Frames(10);
    EXPECT_TRUE(door.log.empty());
    EXPECT_TRUE(other.IsRunning());
}

TEST_F(RoutineTest, UntilAndWaitablesResumeWhenTrue) {
    door.StartCoroutine(door.WaitFlag());
    Frames(3);
    EXPECT_TRUE(door.log.empty());
    door.flag = true;
    Frames(1);
    EXPECT_EQ(door.log, (std::vector<std::string>{"flag"}));
}

TEST_F(RoutineTest, AnExceptionEndsOnlyThatRoutine) {
    RoutineHandle bad = door.StartCoroutine(door.Failing());
    RoutineHandle good = door.StartCoroutine(door.Blink());
    // The first frame resumes the failing routine and makes it throw; the second gives the other
    // one a frame after that.
    Frames(2);
    EXPECT_FALSE(bad.IsRunning());
    EXPECT_TRUE(good.IsRunning());
}

TEST_F(RoutineTest, DestroyingTheObjectEndsItsRoutines) {
    RoutineHandle h = door.StartCoroutine(door.Blink());
    Destroy(object);
    // Destruction is deferred to the end of the frame, so one has to run before the handle is
    // checked.
    Frames(1);
    EXPECT_FALSE(h.IsRunning());
}

}  // namespace
}  // namespace platform::test
