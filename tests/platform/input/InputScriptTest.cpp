/*
 * Checks timed input scripts, first as text and then as they play. ParseInputScript turns lines of
 * time, control and value into events sorted by time, or throws a LoadError that names the file
 * and line. InputSystem::SetScript takes those events, and each World::Step applies the ones that
 * have come due, so their effect is read through Input just like that of real devices.
 */
#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/core/World.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"
#include "platform/input/InputSystem.h"

namespace platform::test {
namespace {

TEST(InputScriptTest, ParsesLinesInTimeOrder) {
    const auto events = ParseInputScript(
        "# warm-up\n"
        "2.0 pad1:leftx -0.7\n"
        "\n"
        "0.5 key:W 1\r\n"
        "3 pad2:start 1\n"
        "4.0 mouse:left 1\n"
        "0.5 key:w 0\n",
        "run.txt");
    ASSERT_EQ(events.size(), 5u);
    EXPECT_EQ(events[0].time, 0.5);
    EXPECT_EQ(events[0].control, (Control{ControlKind::Key, 0, 'w'}));
    EXPECT_EQ(events[0].value, 1.0f);
    EXPECT_EQ(events[0].line, 4);
    EXPECT_EQ(events[1].value, 0.0f);  // equal times keep file order
    // Pads are stored from 0, so pad1 becomes 0 and pad2 becomes 1. A mouse button is stored as a
    // key code, here 323.
    EXPECT_EQ(events[2].control, (Control{ControlKind::PadAxis, 0, static_cast<int>(PadAxis::LeftX)}));
    EXPECT_FLOAT_EQ(events[2].value, -0.7f);
    EXPECT_EQ(events[3].control, (Control{ControlKind::PadButton, 1, 7}));
    EXPECT_EQ(events[4].control, (Control{ControlKind::Key, 0, 323}));
}

TEST(InputScriptTest, MalformedLinesNameFileAndLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"0.5 key:w", "run.txt:1: expected SECONDS CONTROL VALUE"},
        {"0.5 key:w 1 2", "expected SECONDS CONTROL VALUE"},
        {"\nsoon key:w 1", "run.txt:2: \"soon\" is not a time"},
        {"-1 key:w 1", "is not a time"},
        {"1,5 key:w 1", "is not a time"},
        {"1 key:ww 1", "unknown control \"key:ww\""},
        {"1 pad5:a 1", "unknown control"},
        {"1 pad1:axis29 1", "unknown control"},
        {"1 mouse:dx 4", "follows from the position"},
        {"1 key:w on", "\"on\" is not a number"},
        {"1 key:w nan", "is not a number"},
    };
    for (const auto& [text, expected] : cases) {
        try {
            ParseInputScript(text, "run.txt");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
    EXPECT_THROW(LoadInputScript("/nonexistent/run.txt"), LoadError);
}

TEST(InputScriptTest, ABadLongLineIsQuotedCutAndAFolderIsNoScript) {
    const std::string huge(10'000'000, 'x');
    // The oversized word takes the place of the time, the control and the value in turn. The last
    // line is short, but 1e300 does not fit in a float, whose largest value is about 3.4e38.
    const std::string lines[] = {huge + " key:w 1", "1 key:" + huge + " 1", "1 key:w " + huge,
                                 "1 key:w 1e300"};
    for (const std::string& line : lines) {
        try {
            ParseInputScript(line, "run.txt");
            ADD_FAILURE() << "accepted a line of " << line.size() << " characters";
        } catch (const LoadError& e) {
            // The message may quote only a piece of the line. Quoting it whole would make an error
            // text of ten million characters.
            EXPECT_LT(std::string(e.what()).size(), 200u) << std::string(e.what()).substr(0, 200);
        }
    }
    try {
        LoadInputScript(::testing::TempDir());
        ADD_FAILURE() << "a folder read as an input script";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("not a file but a folder"), std::string::npos) << e.what();
    }
}

TEST(InputScriptTest, ScriptedControlsReachNamedAxesAndKeyCodesOnTime) {
    World world;
    InputSystem& input = world.GetOrAddSystem<InputSystem>();
    input.SetScript(
        ParseInputScript("0.5 key:W 1\n"
                         "1.0 key:w 0\n"
                         "1.0 pad1:leftx -0.7\n"
                         "1.5 pad2:start 1\n"
                         "2.0 mouse:left 1\n",
                         "run.txt"));
    struct Seen {
        float vertical = 0.0f;
        float horizontal = 0.0f;
        bool pause2 = false;
        bool pause2Down = false;
        bool mouseDown = false;
    };
    // Records what a game would read after each step, so the checks below can look at any moment
    // of the run.
    std::vector<Seen> frames;
    for (int i = 0; i < 110; ++i) {  // 2.2 s at 0.02 s a frame
        world.Step(0.02f);
        frames.push_back({Input::GetAxis("Vertical"), Input::GetAxis("Horizontal"), Input::GetKey(377),
                          Input::GetKeyDown(377), Input::GetMouseButtonDown(0)});
    }
    // frames[0] is taken after the first step, at 0.02 s, hence the -1: 0.50 s is step 25 and
    // index 24. Adding 0.5 rounds to the nearest step, as the division can land just below a whole
    // number.
    auto at = [&](double seconds) { return frames[static_cast<std::size_t>(seconds / 0.02 + 0.5) - 1]; };
    EXPECT_EQ(at(0.48).vertical, 0.0f);
    // An event takes effect in the step that reaches its time: nothing at 0.48 s, and the full
    // value at 0.50 s.
    EXPECT_EQ(at(0.50).vertical, 1.0f);
    EXPECT_EQ(at(0.98).vertical, 1.0f);
    EXPECT_EQ(at(1.00).vertical, 0.0f);
    EXPECT_EQ(at(0.98).horizontal, 0.0f);
    // The stick at -0.7 goes through the same stretch as a real one: -0.6 / 0.85, or about -0.706.
    EXPECT_NEAR(at(1.00).horizontal, -(0.7f - 0.1f) / (1.0f - 0.05f - 0.1f),
                1e-5f);  // through the dead zones
    EXPECT_FALSE(at(1.48).pause2);
    EXPECT_TRUE(at(1.50).pause2);
    EXPECT_TRUE(at(1.50).pause2Down);
    EXPECT_FALSE(at(1.52).pause2Down);
    EXPECT_TRUE(at(2.00).mouseDown);
    EXPECT_FALSE(Input::GetKey(337));  // player one's pause stays up
    EXPECT_TRUE(input.scriptFinished());
}

TEST(InputScriptTest, ScriptedAccelerationIsTheTilt) {
    World world;
    InputSystem& input = world.GetOrAddSystem<InputSystem>();
    EXPECT_EQ(Input::acceleration(), Vector3(0.0f));  // no sensor, no setting
    // Events at time 0 are due in the very first step. The y axis is not scripted and keeps its 0.
    input.SetScript(ParseInputScript("0 accel:x 0.3\n0 accel:z -1\n", "tilt.txt"));
    world.Step(0.02f);
    EXPECT_EQ(Input::acceleration(), Vector3(0.3f, 0.0f, -1.0f));
}

}  // namespace
}  // namespace platform::test
