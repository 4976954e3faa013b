/*
 * Checks how input bindings are read from JSON: what the keys of an axis turn into, that bad files
 * are refused with a usable message, and that the bindings in the content folder cover a fixed
 * list of names. The first two tests pass literal text through Parse, which runs the JSON parser
 * and then the binding parser; the last loads the real file. Each test builds its own config and
 * looks axes up by name.
 */
#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/data/Content.h"
#include "platform/data/Json.h"
#include "platform/input/InputConfig.h"

namespace platform::test {
namespace {

InputConfig Parse(const std::string& text) {
    // Both stages get the same file name. The malformed-file test expects messages to start with
    // it, so changing it here breaks that test.
    return ParseInputConfig(ParseJson(text, "input.json"), "input.json");
}

// The text mixes accepted spellings: a direction as a list or as a single string, keys in upper or
// lower case, and a "comment" key that is not refused.
TEST(InputConfigTest, ReadsAxesWithControlsRatesAndDeadZones) {
    const InputConfig c = Parse(R"({"axes": [
        {"name": "Vertical", "positive": ["key:W", "key:up"], "negative": "key:s",
         "analog": [{"control": "pad1:lefty", "invert": true, "scale": 2}],
         "gravity": 3, "sensitivity": 4, "deadZone": 0.1, "outerDeadZone": 0.05, "snap": false},
        {"name": "Fire1", "positive": ["pad2:rb", "mouse:left"], "comment": "use the item"}]})");
    ASSERT_EQ(c.axes.size(), 2u);
    const AxisConfig& v = *c.Find("Vertical");
    // Pads are numbered from 1 in the file but from 0 in Control, so pad1 gives 0 and pad2 gives
    // 1. Key letters are folded to lower case, and mouse:left is a Key with code 323, not a kind
    // of its own.
    EXPECT_EQ(v.positive, (std::vector<Control>{{ControlKind::Key, 0, 'w'}, {ControlKind::Key, 0, 273}}));
    EXPECT_EQ(v.negative, (std::vector<Control>{{ControlKind::Key, 0, 's'}}));
    // ASSERT stops the test here if the list is empty, since the next lines index its first
    // element.
    ASSERT_EQ(v.analog.size(), 1u);
    EXPECT_EQ(v.analog[0].control, (Control{ControlKind::PadAxis, 0, static_cast<int>(PadAxis::LeftY)}));
    EXPECT_TRUE(v.analog[0].invert);
    EXPECT_EQ(v.analog[0].scale, 2.0f);
    EXPECT_EQ(v.gravity, 3.0f);
    EXPECT_EQ(v.sensitivity, 4.0f);
    EXPECT_FLOAT_EQ(v.deadZone, 0.1f);
    EXPECT_FLOAT_EQ(v.outerDeadZone, 0.05f);
    EXPECT_FALSE(v.snap);
    const AxisConfig& f = *c.Find("Fire1");
    EXPECT_EQ(f.positive, (std::vector<Control>{{ControlKind::PadButton, 1, 5}, {ControlKind::Key, 0, 323}}));
    EXPECT_EQ(c.Find("fire1"), nullptr);  // names are exact
}

TEST(InputConfigTest, MalformedFilesNameTheAxisAndTheKey) {
    struct Case {
        const char* text;
        const char* expected;  // part of the message
    };
    // The misspelt "postive" is the point of its case; spelled correctly, the axis would be
    // accepted. In the dead-zone case 0.6 + 0.5 = 1.1, more than the full travel of 1, so no
    // usable range remains.
    const Case cases[] = {
        {R"([])", "expected an object"},
        {R"({"axis": []})", "axis: unknown key"},
        {R"({"axes": [{"positive": ["key:w"]}]})", "axes[0]: name: missing"},
        {R"({"axes": [{"name": "A"}, {"name": "A"}]})", "axes[1] (\"A\"): name: defined twice"},
        {R"({"axes": [{"name": "A", "postive": ["key:w"]}]})", "(\"A\"): postive: unknown key"},
        {R"({"axes": [{"name": "A", "positive": ["key:nokey"]}]})", "unknown control \"key:nokey\""},
        {R"({"axes": [{"name": "A", "positive": ["pad3:leftx"]}]})", "an analogue control"},
        {R"({"axes": [{"name": "A", "analog": ["pad1:a"]}]})", "is a button"},
        {R"({"axes": [{"name": "A", "positive": [1]}]})", "expected a control name"},
        {R"({"axes": [{"name": "A", "gravity": -1}]})", "gravity: must not be negative"},
        {R"({"axes": [{"name": "A", "deadZone": "big"}]})", "deadZone: expected a number"},
        {R"({"axes": [{"name": "A", "deadZone": 0.6, "outerDeadZone": 0.5}]})", "leave no range"},
        {R"({"axes": [{"name": "A", "analog": [{"invert": true}]}]})", "without \"control\""},
        {R"({"axes": [{"name": "A", "analog": ["mouse:x"]}]})", "pointer position"},
    };
    for (const Case& c : cases) {
        try {
            Parse(c.text);
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expected), std::string::npos) << e.what();
            // rfind from position 0 can match at the start alone, so this checks that the message
            // begins with the file name.
            EXPECT_EQ(std::string(e.what()).rfind("input.json", 0), 0u) << e.what();
        }
    }
}

TEST(InputConfigTest, ShippedBindingsDefineEveryNameTheGameReads) {
    const InputConfig c = LoadInputConfig(Content::Path("input.json"));
    std::vector<std::string> names = {"Vertical", "Horizontal", "Jump",   "Fire1",  "Fire2",
                                      "Fire3",    "Cancel",     "Escape", "Axis 4", "Axis 5",
                                      "L",        "R",          "LB",     "RB",     "Mouse X"};
    for (const char* p2 : {"Vertical", "Horizontal", "Jump", "Fire1", "Fire2", "Fire3", "Axis 4", "Axis 5",
                           "L", "R", "LB", "RB"}) {
        names.push_back(std::string(p2) + " j2");
    }
    // Axis 4 and Axis 5 enter the list a second time here, which costs two repeated lookups: 15 +
    // 12 + 28 = 55 entries for 53 distinct names.
    for (int i = 1; i <= 28; ++i) names.push_back("Axis " + std::to_string(i));
    for (const std::string& n : names) EXPECT_NE(c.Find(n), nullptr) << n;
}

}  // namespace
}  // namespace platform::test
