// The HUD bar: its label keeps the caption and shows the whole value, its fill eases toward the
// value's fraction every frame, and Map is the plain linear map.
#include <gtest/gtest.h>

#include <limits>

#include "cars/PlayerScript/BarScript.h"
#include "tests/support/HealthRig.h"

namespace {

using namespace platform;

class BarScriptTest : public ::testing::Test {
protected:
    World world;
    BarScript& bar = healthtest::MakeHudBar();
};

TEST_F(BarScriptTest, TheLabelKeepsItsCaptionBeforeTheFirstColon) {
    struct Case {
        const char* before;
        float value;
        const char* after;
    };
    const Case cases[] = {
        {"HP:100", 37.9f, "HP:37"},      {"HP", 12.0f, "HP:12"},
        {"A:B:C", 5.0f, "A:5"},          {":9", -0.5f, ":0"},
        {"HP:1", 3e9f, "HP:2147483647"}, {"HP:1", std::numeric_limits<float>::quiet_NaN(), "HP:0"},
    };
    for (const Case& c : cases) {
        bar.textValue->text = c.before;
        bar.SetValue(c.value);
        EXPECT_EQ(bar.textValue->text, c.after) << c.before << " " << c.value;
    }
}

TEST_F(BarScriptTest, TheFillEasesTowardItsTargetEachFrame) {
    world.Step(0.02f);  // start
    bar.SetMaxValue(100.0f);
    bar.SetValue(50.0f);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.5f);
    Image& fill = *bar.content;
    ASSERT_FLOAT_EQ(fill.fillAmount(), 1.0f);
    world.Step(0.02f);  // 0.02 s x lerpSpeed 5 covers a tenth of the way
    EXPECT_NEAR(fill.fillAmount(), 0.95f, 1e-5f);
    world.Step(0.02f);
    EXPECT_NEAR(fill.fillAmount(), 0.905f, 1e-5f);
    world.Step(0.5f);  // a long frame covers the rest, no further
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.5f);
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.5f);
}

TEST_F(BarScriptTest, ABarOfNoSizeIsFullForAnyPositiveValue) {
    bar.SetMaxValue(0.0f);
    bar.SetValue(5.0f);
    EXPECT_FLOAT_EQ(bar.fillAmount, 1.0f);
    bar.SetValue(0.0f);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.0f);
}

TEST_F(BarScriptTest, ABarWithoutItsPiecesDoesNothing) {
    bar.content = nullptr;
    bar.textValue = nullptr;
    bar.SetValue(40.0f);
    world.Step(0.02f);
    EXPECT_FLOAT_EQ(bar.fillAmount, 0.4f);
}

TEST(BarScriptMap, IsTheLinearMapBetweenTwoRanges) {
    struct Case {
        float value, inMin, inMax, outMin, outMax, expected;
    };
    const Case cases[] = {
        {5.0f, 0.0f, 10.0f, 0.0f, 100.0f, 50.0f},
        {0.0f, -1.0f, 1.0f, 0.0f, 1.0f, 0.5f},
        {2.0f, 0.0f, 10.0f, 10.0f, 0.0f, 8.0f},  // a reversed output range
        {20.0f, 0.0f, 10.0f, 0.0f, 1.0f, 2.0f},  // not clamped
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(BarScript::Map(c.value, c.inMin, c.inMax, c.outMin, c.outMax), c.expected) << c.value;
    }
}

}  // namespace
