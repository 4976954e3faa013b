/*
 * Checks the timed stepping that browsing screens share while a bumper is held. The fixture screen
 * records each step as a side, 'L' or 'R', with its game time, and the tests compare the number,
 * order and spacing of those records. A test holds a control, switches the screen on and runs
 * frames; since the records pile up across openings, a test that opens the screen again clears
 * them before counting.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "frontend/Menu/BrowsingScreen.h"
#include "platform/core/World.h"
#include "platform/input/InputSystem.h"
#include "tests/game/frontend/Menu/MenuTestScreens.h"

namespace menu_test {
namespace {

using namespace platform;

constexpr float kDt = 0.01f;
// Taken from the class under test, so the spacing checks follow a change of the period; the step
// counts below are fixed numbers and would need adjusting.
constexpr float kPeriod = BrowsingScreen::kBumperPeriod;

class BrowsingScreenTest : public ::testing::Test {
protected:
    // The shop is switched off before its component is added, so its first opening is the one a
    // test makes. The hub is a bare object, needed just as the place Leave returns to.
    void SetUp() override {
        canvas = &GameObject::Create("Canvas");
        GameObject& hubObject = GameObject::Create("Selection Menu", &canvas->transform());
        hubObject.SetActive(false);
        GameObject& shopObject = GameObject::Create("Garage Menu", &canvas->transform());
        shopObject.SetActive(false);
        shop = &shopObject.AddComponent<BrowsingFixture>();
        shop->backTo = &hubObject;
    }

    void Hold(const std::string& control, bool held) {
        ASSERT_TRUE(input.SetControl(control, held ? 1.0f : 0.0f));
    }
    void RunFor(float seconds) {
        // Adding 0.5 rounds to the nearest frame. A quotient such as 0.1 / 0.01 may come out just
        // under 10, and plain truncation would then lose a frame.
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    /// The game times of the steps of one kind.
    std::vector<float> TimesOf(char kind) const {
        std::vector<float> times;
        for (const auto& [k, t] : shop->steps) {
            if (k == kind) times.push_back(t);
        }
        return times;
    }
    /// Every gap between two steps is one period, give or take the frame it ends in (the screens
    /// here open between frames, so the first step waits for the next frame).
    static void ExpectOnePeriodApart(const std::vector<float>& times) {
        // Starts at the second entry, so a list of none or one passes unchecked; callers test the
        // count separately. The extra 1e-4 allows for rounding in the summed game time.
        for (std::size_t i = 1; i < times.size(); ++i) {
            const float gap = times[i] - times[i - 1];
            EXPECT_GE(gap, kPeriod - kDt - 1e-4f) << "step " << i;
            EXPECT_LE(gap, kPeriod + kDt + 1e-4f) << "step " << i;
        }
    }

    World world;
    // Declared after world because its initializer uses it, and members are initialized in order
    // of declaration.
    InputSystem& input = world.GetOrAddSystem<InputSystem>();
    GameObject* canvas = nullptr;
    BrowsingFixture* shop = nullptr;
};

TEST_F(BrowsingScreenTest, HoldingLBStepsLeftAtOnceThenEveryPeriod) {
    Hold("pad1:lb", true);
    // The bumper is down for 0.1 s while the screen is off, which must neither record steps nor
    // delay the first one after opening.
    RunFor(0.1f);
    shop->gameObject().SetActive(true);
    const float opened = Time::time();
    RunFor(0.01f);
    ASSERT_EQ(shop->steps.size(), 1u) << "the first step comes in the frame the screen opens";
    EXPECT_NEAR(shop->steps[0].second, opened + kDt, 1e-4f);
    RunFor(1.0f);
    const std::vector<float> lefts = TimesOf('L');
    EXPECT_EQ(lefts.size(), 7u) << "at once, then 6 more periods within a second";
    EXPECT_TRUE(TimesOf('R').empty());
    ExpectOnePeriodApart(lefts);
}

TEST_F(BrowsingScreenTest, BothBumpersStepLeftThenRightInEachPeriod) {
    struct Case {
        const char* left;
        const char* right;
        bool playerTwo;
        std::size_t expectedPairs;
    };
    const Case cases[] = {
        {"pad1:lb", "pad1:rb", false, 4},
        {"pad2:lb", "pad2:rb", true, 4},   // the two-player screens take player two's pad too
        {"pad2:lb", "pad2:rb", false, 0},  // the others do not
    };
    // 4 pairs in 0.5 s are the step at opening plus three periods, 8 records in total. The screen
    // is reused, so every pass begins with an empty record.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        shop->steps.clear();
        shop->playerTwo = c.playerTwo;
        Hold(c.left, true);
        Hold(c.right, true);
        shop->gameObject().SetActive(true);
        RunFor(0.5f);
        ASSERT_EQ(shop->steps.size(), 2 * c.expectedPairs);
        for (std::size_t i = 0; i < shop->steps.size(); i += 2) {
            EXPECT_EQ(shop->steps[i].first, 'L');
            EXPECT_EQ(shop->steps[i + 1].first, 'R');
            // Exact equality is right here: both steps read the same frame's time, with no
            // arithmetic in between.
            EXPECT_EQ(shop->steps[i].second, shop->steps[i + 1].second) << "in the same call";
        }
        ExpectOnePeriodApart(TimesOf('L'));
        // Cancels the repeat and switches the screen off, so the next case starts with a fresh
        // opening.
        shop->Leave();
        Hold(c.left, false);
        Hold(c.right, false);
    }
}

TEST_F(BrowsingScreenTest, LeavingCancelsTheRepeatAndReopeningStartsOneAnew) {
    Hold("pad1:lb", true);
    shop->gameObject().SetActive(true);
    RunFor(0.2f);
    ASSERT_EQ(shop->steps.size(), 2u);
    shop->Leave();
    EXPECT_FALSE(shop->Repeating());
    EXPECT_TRUE(canvas->transform().Find("Selection Menu")->gameObject().activeSelf());
    EXPECT_FALSE(shop->gameObject().activeSelf());
    // The bumper is still held, so a repeat that outlived Leave would add steps during this
    // second.
    RunFor(1.0f);
    EXPECT_EQ(shop->steps.size(), 2u);

    // Left without cancelling (switched off from outside), the screen still steps once per period
    // when it comes back: starting the repeat replaces a pending one.
    shop->gameObject().SetActive(true);
    // One frame is enough to take the first step and leave a repeat pending when the screen is
    // switched off.
    RunFor(0.01f);
    shop->gameObject().SetActive(false);
    shop->gameObject().SetActive(true);
    shop->steps.clear();
    RunFor(0.55f);
    // The first step and three periods make 4. A second repeat running beside the new one would
    // give more.
    EXPECT_EQ(TimesOf('L').size(), 4u);
    ExpectOnePeriodApart(TimesOf('L'));
}

TEST_F(BrowsingScreenTest, TheRepeatStandsStillWhileTheGameIsPaused) {
    Hold("pad1:lb", true);
    shop->gameObject().SetActive(true);
    RunFor(0.05f);
    ASSERT_EQ(shop->steps.size(), 1u);
    world.SetTimeScale(0.0f);
    // Frames still run, 100 of them, but game time stands still, so the pending step does not come
    // due.
    RunFor(1.0f);
    EXPECT_EQ(shop->steps.size(), 1u);
    world.SetTimeScale(1.0f);
    // With the earlier 0.05 s this makes 0.2 s of game time, enough for the second step; the
    // paused second does not count.
    RunFor(0.15f);
    EXPECT_EQ(shop->steps.size(), 2u);
}

}  // namespace
}  // namespace menu_test
