/*
 * Checks calls scheduled by method name: first delay, period, cancelling, pausing and inactive
 * objects. Each call to Check notes the world time, and the tests count these entries after
 * stepping frames of 0.05 s.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"

namespace platform::test {
namespace {

class Checker : public Component {
public:
    std::vector<double> calls;
    void Check() { calls.push_back(World::Current().time()); }
    // Registers the name by which Invoke finds the method; Nope, used in the last test, has no
    // such entry.
    static void Reflect(Fields<Checker>& f) { f.method("Check", &Checker::Check); }
};

class InvokeTest : public ::testing::Test {
protected:
    // Declared first, as members are initialised in this order and the object needs a world to be
    // created in.
    World world;
    GameObject& object = GameObject::Create("Checker");
    Checker& checker = object.AddComponent<Checker>();
    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Step(0.05f);
    }
};

TEST_F(InvokeTest, RepeatingFirstCallAfterDelayThenEveryPeriod) {
    checker.InvokeRepeating("Check", 0.25f, 0.5f);
    Frames(4);
    EXPECT_TRUE(checker.calls.empty());
    Frames(1);
    ASSERT_EQ(checker.calls.size(), 1u);
    // The first call came at 0.25 s, frame 5, so the second is due at 0.75 s, frame 15.
    Frames(10);
    EXPECT_EQ(checker.calls.size(), 2u);
    EXPECT_TRUE(checker.IsInvoking("Check"));
    checker.CancelInvoke("Check");
    EXPECT_FALSE(checker.IsInvoking("Check"));
    Frames(20);
    EXPECT_EQ(checker.calls.size(), 2u);
}

TEST_F(InvokeTest, ZeroDelayRunsInTheSameFrameAndPauseHoldsTheSchedule) {
    world.Step(0.05f);
    checker.Invoke("Check", 0.0f);
    EXPECT_TRUE(checker.calls.empty()) << "never inside the call";
    world.Step(0.05f);
    EXPECT_EQ(checker.calls.size(), 1u);

    checker.InvokeRepeating("Check", 0.0f, 0.1f);
    world.SetTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(checker.calls.size(), 1u) << "repeated calls stop at time scale 0";
    world.SetTimeScale(1.0f);
    Frames(1);
    EXPECT_EQ(checker.calls.size(), 2u);
}

TEST_F(InvokeTest, InactiveObjectKeepsScheduleAndGoesOnWhenActiveAgain) {
    checker.InvokeRepeating("Check", 0.1f, 0.1f);
    object.SetActive(false);
    // These frames reach 0.5 s, so five due times pass without a call.
    Frames(10);
    EXPECT_TRUE(checker.calls.empty());
    object.SetActive(true);
    Frames(1);
    EXPECT_EQ(checker.calls.size(), 1u);
    Frames(2);  // t = 0.65: one more period, and no burst of the calls missed while inactive
    EXPECT_EQ(checker.calls.size(), 2u);
}

TEST_F(InvokeTest, UnknownMethodIsReportedNotCalled) {
    checker.Invoke("Nope", 0.0f);
    EXPECT_NO_THROW(Frames(2));
    EXPECT_FALSE(checker.IsInvoking("Nope"));
}

}  // namespace
}  // namespace platform::test
