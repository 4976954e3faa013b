/*
 * Checks the easing curves against a table of reference values, and the ways a curve is chosen: by
 * name, by number or from a stored field. Unknown names fall back to the linear curve with one log
 * line, while invalid stored numbers and types raise LoadError.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/fx/Easing.h"

namespace platform::test {
namespace {

// One row per curve, with its name and the values expected along the way.
struct Shape {
    Ease ease;
    const char* name;
    float quarter;  // the curve at t = 0.25, 0.5 and 0.75
    float half;
    float threeQuarters;
    // True for curves that leave the range 0 to 1 on the way. For example easeInBack at 0.5 is
    // 2.70158 x 0.125 - 1.70158 x 0.25, or about -0.0877.
    bool overshoots;
};

// Reference values worked out from each curve's formula.
const Shape kShapes[] = {
    {Ease::Linear, "linear", 0.25f, 0.5f, 0.75f, false},
    {Ease::EaseInQuad, "easeInQuad", 0.0625f, 0.25f, 0.5625f, false},
    {Ease::EaseOutQuad, "easeOutQuad", 0.4375f, 0.75f, 0.9375f, false},
    {Ease::EaseInOutQuad, "easeInOutQuad", 0.125f, 0.5f, 0.875f, false},
    {Ease::EaseInCubic, "easeInCubic", 0.015625f, 0.125f, 0.421875f, false},
    {Ease::EaseOutCubic, "easeOutCubic", 0.578125f, 0.875f, 0.984375f, false},
    {Ease::EaseInOutCubic, "easeInOutCubic", 0.0625f, 0.5f, 0.9375f, false},
    {Ease::EaseInSine, "easeInSine", 0.0761205f, 0.2928932f, 0.6173166f, false},
    {Ease::EaseOutSine, "easeOutSine", 0.3826834f, 0.7071068f, 0.9238795f, false},
    {Ease::EaseInOutSine, "easeInOutSine", 0.1464466f, 0.5f, 0.8535534f, false},
    {Ease::EaseInExpo, "easeInExpo", 0.0055243f, 0.03125f, 0.1767767f, false},
    {Ease::EaseOutExpo, "easeOutExpo", 0.8232233f, 0.96875f, 0.9944757f, false},
    {Ease::EaseInOutExpo, "easeInOutExpo", 0.015625f, 0.5f, 0.984375f, false},
    {Ease::EaseInBack, "easeInBack", -0.0641366f, -0.0876975f, 0.1825903f, true},
    {Ease::EaseOutBack, "easeOutBack", 0.8174097f, 1.0876975f, 1.0641366f, true},
    {Ease::EaseInOutBack, "easeInOutBack", -0.0996818f, 0.5f, 1.0996818f, true},
};

TEST(EasingTest, EveryCurveRunsFromZeroToOneWithItsShape) {
    // A curve added to the enum without a row in the table fails here, so none goes untested.
    ASSERT_EQ(std::size(kShapes), static_cast<std::size_t>(kEaseCount));
    for (const Shape& s : kShapes) {
        SCOPED_TRACE(s.name);
        EXPECT_EQ(EaseName(s.ease), s.name);
        // The ends are compared exactly. The plain exponential formula 2^(10t - 10) gives about
        // 0.001 at t = 0, so such a curve needs its ends handled apart.
        EXPECT_EQ(EaseValue(s.ease, 0.0f), 0.0f);
        EXPECT_EQ(EaseValue(s.ease, 1.0f), 1.0f);
        EXPECT_EQ(EaseValue(s.ease, -0.5f), 0.0f) << "progress is clamped";
        EXPECT_EQ(EaseValue(s.ease, 1.5f), 1.0f);
        EXPECT_NEAR(EaseValue(s.ease, 0.25f), s.quarter, 1e-5f);
        EXPECT_NEAR(EaseValue(s.ease, 0.5f), s.half, 1e-5f);
        EXPECT_NEAR(EaseValue(s.ease, 0.75f), s.threeQuarters, 1e-5f);
        bool outside = false;
        bool monotonic = true;
        float previous = 0.0f;
        // Samples the curve in 200 steps. Starting at 1 is enough, since the value at 0 was
        // checked above and is what previous begins with.
        for (int i = 1; i <= 200; ++i) {
            const float v = EaseValue(s.ease, static_cast<float>(i) / 200.0f);
            outside = outside || v < 0.0f || v > 1.0f;
            monotonic = monotonic && v >= previous;
            previous = v;
        }
        EXPECT_EQ(outside, s.overshoots);
        // The overshooting curves must also turn back somewhere: they either dip below 0 first or
        // come down to 1 from above.
        EXPECT_EQ(monotonic, !s.overshoots);
    }
}

TEST(EasingTest, NamesMatchIgnoringCaseAndSeparatorsAndUnknownNamesAreLinearLoggedOnce) {
    std::vector<std::string> lines;
    const LogSink previous = SetLogSink([&](LogLevel, const std::string& line) { lines.push_back(line); });
    for (const char* name : {"easeInOutSine", "EaseInOutSine", "ease_in_out_sine", "EASE-IN-OUT-SINE"}) {
        EXPECT_EQ(EaseFromName(name), Ease::EaseInOutSine) << name;
    }
    EXPECT_TRUE(lines.empty());
    // Asked for twice on purpose: both calls fall back to linear, but a single line may be logged.
    EXPECT_EQ(EaseFromName("wobbleFx"), Ease::Linear);
    EXPECT_EQ(EaseFromName("wobbleFx"), Ease::Linear);
    // Starts at a value other than the linear fallback, so that a write on failure would show.
    Ease out = Ease::EaseOutBack;
    EXPECT_FALSE(TryEaseFromName("wobbleFx", out));
    EXPECT_EQ(out, Ease::EaseOutBack) << "a failed look-up leaves the value alone";
    // Put back before the assertions, because the sink refers to the local vector and ASSERT_EQ
    // can leave the test early.
    SetLogSink(previous);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("wobbleFx"), std::string::npos);
}

// Loading a field needs a context, but an Ease refers to no objects, so this one drops the request
// without calling back.
class NoReferences : public LoadContext {
public:
    void ResolveObject(const Value&, std::function<void(GameObject*)>) override {}
};

TEST(EasingTest, StoredFieldsReadNamesOrNumbersAndWriteNames) {
    NoReferences ctx;
    Ease ease = Ease::Linear;
    FieldCodec<Ease>::Load(ease, Value("easeOutBack"), ctx);
    EXPECT_EQ(ease, Ease::EaseOutBack);
    // Numbers count from 0 in the order of the enum: linear is 0 and easeInOutSine is 9.
    FieldCodec<Ease>::Load(ease, Value(9), ctx);
    EXPECT_EQ(ease, Ease::EaseInOutSine);
    EXPECT_EQ(FieldCodec<Ease>::Dump(ease, DumpContext{}).AsString(), "easeInOutSine");
    // The count is one past the last valid number, which makes it the smallest one that is too
    // large.
    EXPECT_THROW(FieldCodec<Ease>::Load(ease, Value(kEaseCount), ctx), LoadError);
    // A boolean is refused instead of being read as 0 or 1.
    EXPECT_THROW(FieldCodec<Ease>::Load(ease, Value(true), ctx), LoadError);
}

}  // namespace
}  // namespace platform::test
