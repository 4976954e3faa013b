// The player's health value: every write clamped to 0..maxVal and shown on the bar, a new maximum
// that waits for the next write, and NaN refused.
#include <gtest/gtest.h>

#include <limits>

#include "cars/PlayerScript/Stats.h"
#include "tests/support/HealthRig.h"

namespace {

using namespace platform;

// Writes values into a Stats object and checks the stored number, the bar's label and the bar's
// target fill together. The fixture attaches a HUD bar before it calls Initialize, because
// Initialize hands the bar its maximum and draws the value. Later writes go through SetCurrentVal,
// which clamps and redraws; writing the fields directly does neither until the next call.
class StatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        bar = &healthtest::MakeHudBar();
        value.bar = bar;
        value.Initialize();
    }
    const std::string& Label() const { return bar->textValue->text; }

    World world;
    BarScript* bar = nullptr;
    Stats value;
};

TEST_F(StatsTest, WritesAreClampedAndShownOnTheBar) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        float written;
        float stored;
        const char* label;
    };
    // The rows share one value and run in order: NaN keeps the 37.9 of the row before it. The
    // label cuts the fraction off, so 0.99 shows as 0.
    const Case cases[] = {
        {-5.0f, 0.0f, "HP:0"},  {250.0f, 100.0f, "HP:100"}, {37.9f, 37.9f, "HP:37"},
        {kNaN, 37.9f, "HP:37"},  // refused: the value before it stays, and is shown again
        {0.99f, 0.99f, "HP:0"}, {kInf, 100.0f, "HP:100"},   {-kInf, 0.0f, "HP:0"},
    };
    for (const Case& c : cases) {
        value.SetCurrentVal(c.written);
        EXPECT_FLOAT_EQ(value.CurrentVal(), c.stored) << c.written;
        EXPECT_EQ(Label(), c.label) << c.written;
        EXPECT_FLOAT_EQ(bar->fillAmount, c.stored / 100.0f) << c.written;
    }
}

TEST_F(StatsTest, ANewMaximumDoesNotReclampUntilTheNextWrite) {
    value.SetCurrentVal(80.0f);
    value.SetMaxVal(50.0f);
    EXPECT_FLOAT_EQ(value.currentVal, 80.0f);
    EXPECT_FLOAT_EQ(bar->MaxValue(), 50.0f);
    // Writes 79, which the new maximum cuts to 50.
    value.SetCurrentVal(value.CurrentVal() - 1.0f);
    EXPECT_FLOAT_EQ(value.currentVal, 50.0f);
    EXPECT_EQ(Label(), "HP:50");
}

TEST_F(StatsTest, InitializeGivesTheBarItsMaximumThenClampsAndRedraws) {
    value.maxVal = 200.0f;
    value.currentVal = 250.0f;
    value.Initialize();
    EXPECT_FLOAT_EQ(bar->MaxValue(), 200.0f);
    EXPECT_FLOAT_EQ(value.currentVal, 200.0f);
    EXPECT_FLOAT_EQ(bar->fillAmount, 1.0f);
    EXPECT_EQ(Label(), "HP:200");
}

TEST_F(StatsTest, AValueWithoutABarStillClamps) {
    Stats alone;
    // No bar is attached, so both calls must do without one.
    alone.SetCurrentVal(-3.0f);
    alone.Initialize();
    EXPECT_FLOAT_EQ(alone.CurrentVal(), 0.0f);
}

}  // namespace
