/*
 * Checks how raw control values become named axes, buttons, key codes and pointers. A test sets
 * controls on the InputSystem, steps the world, and then reads the results through the static
 * Input functions, which answer for the current world. Order matters throughout: a control set
 * after a step is not seen until the next one, and press or release edges last for a single frame.
 * Some tests swap in a small configuration with round numbers, while the others rely on the
 * shipped one.
 */
#include <gtest/gtest.h>

#include "platform/core/World.h"
#include "platform/data/Json.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"

namespace platform::test {
namespace {

// gtest builds a new fixture for each test, so every test starts with its own world and no held
// controls left from another.
class InputAxisTest : public ::testing::Test {
protected:
    // Replaces the whole configuration, so afterwards only the axes named in the JSON are defined.
    void Use(const std::string& json) {
        input.SetConfig(ParseInputConfig(ParseJson(json, "test.json"), "test.json"));
    }
    // SetControl returns false for a name it doesn't know. Asserting on it keeps a mistyped
    // control from passing as an axis that reads 0.
    void Set(const std::string& control, float value) {
        ASSERT_TRUE(input.SetControl(control, value)) << control;
    }
    void Frame(float dt = 0.02f) { world.Step(dt); }

    // Must be declared before input, because members are initialised in order and the reference
    // below comes out of this world.
    World world;
    InputSystem& input = world.GetOrAddSystem<InputSystem>();  // the shipped content/input.json
};

TEST_F(InputAxisTest, KeysRampWithSensitivityAndGravityAndEndExactly) {
    Use(R"({"axes": [{"name": "V", "positive": ["key:w"], "negative": ["key:s"], "sensitivity": 4, "gravity": 2}]})");
    Set("key:w", 1);
    // Sensitivity 4 over 0.1 s adds 0.4 a frame: 0.4, 0.8, then 1.2 clamped to 1. The raw value is
    // 1 from the first frame, as it skips the ramp.
    const float rising[] = {0.4f, 0.8f, 1.0f, 1.0f};
    for (float expected : rising) {
        Frame(0.1f);
        EXPECT_NEAR(Input::GetAxis("V"), expected, 1e-5f);
        EXPECT_EQ(Input::GetAxisRaw("V"), 1.0f);
    }
    EXPECT_EQ(Input::GetAxis("V"), 1.0f);  // exactly, no residue
    Set("key:w", 0);
    Frame(0.1f);
    // Gravity 2 over 0.1 s takes off 0.2 once the key is up.
    EXPECT_NEAR(Input::GetAxis("V"), 0.8f, 1e-5f);
    EXPECT_EQ(Input::GetAxisRaw("V"), 0.0f);
    Set("key:s", 1);  // reversing snaps through 0 first
    Frame(0.1f);
    // Without the snap, 0.8 would only fall to 0.4. Starting again from 0, one frame of
    // sensitivity gives -0.4.
    EXPECT_NEAR(Input::GetAxis("V"), -0.4f, 1e-5f);
    Set("key:s", 0);
    // Two frames of 0.2 bring -0.4 back to 0, and the third shows that the value stays there and
    // does not overshoot.
    for (int i = 0; i < 3; ++i) Frame(0.1f);
    EXPECT_EQ(Input::GetAxis("V"), 0.0f);
}

TEST_F(InputAxisTest, ShippedButtonsAndKeysReadExactlyZeroOrOne) {
    Set("key:leftctrl", 1);
    Set("key:f", 1);
    Set("key:w", 1);
    Frame(0.001f);  // even a very short frame settles
    EXPECT_EQ(Input::GetAxis("Fire1"), 1.0f);
    EXPECT_EQ(Input::GetAxis("L"), -1.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 1.0f);
    EXPECT_EQ(Input::GetAxisRaw("Vertical"), 1.0f);
    Set("key:leftctrl", 0);
    Set("key:f", 0);
    Frame();
    EXPECT_EQ(Input::GetAxis("Fire1"), 0.0f);
    EXPECT_EQ(Input::GetAxis("L"), 0.0f);
}

TEST_F(InputAxisTest, SticksAndTriggersPassTheDeadZones) {
    Use(R"({"axes": [{"name": "S", "analog": ["pad1:leftx"], "deadZone": 0.1, "outerDeadZone": 0.05},
                     {"name": "T", "analog": [{"control": "pad1:lefttrigger", "invert": true}],
                      "deadZone": 0.1, "outerDeadZone": 0.05}]})");
    struct Case {
        float stick;
        float expected;
    };
    // The range between the two dead zones is stretched to 0..1: 0.525 gives (0.525 - 0.1) / (1 -
    // 0.05 - 0.1) = 0.425 / 0.85 = 0.5. Both borders belong to the flat parts, so 0.1 reads 0 and
    // 0.95 reads 1, and the sign is kept.
    const Case cases[] = {{0.0f, 0.0f},     {0.05f, 0.0f}, {0.1f, 0.0f},  {-0.1f, 0.0f}, {0.525f, 0.5f},
                          {-0.525f, -0.5f}, {0.95f, 1.0f}, {0.97f, 1.0f}, {1.0f, 1.0f},  {-1.0f, -1.0f}};
    for (const Case& c : cases) {
        Set("pad1:leftx", c.stick);
        Frame();
        EXPECT_NEAR(Input::GetAxis("S"), c.expected, 1e-6f) << c.stick;
        if (c.expected == 0.0f || std::fabs(c.expected) == 1.0f) {
            EXPECT_EQ(Input::GetAxis("S"), c.expected) << c.stick;  // exactly
        }
        EXPECT_EQ(Input::GetAxisRaw("S"), Input::GetAxis("S"));  // analogue values have no smoothing
    }
    // 0.99 lies beyond 0.95, so it reads as a full 1 before the inversion makes it -1.
    Set("pad1:lefttrigger", 0.99f);
    Frame();
    EXPECT_EQ(Input::GetAxis("T"), -1.0f);
    Set("pad1:lefttrigger", 0.0f);
    Frame();
    EXPECT_EQ(Input::GetAxis("T"), 0.0f);
}

TEST_F(InputAxisTest, TheStrongestSourceWinsAndMouseMovementIsScaled) {
    Set("pad1:leftx", -0.5f);
    Frame();
    const float stick = Input::GetAxis("Horizontal");
    EXPECT_LT(stick, 0.0f);
    // The stick is still held to the left. The key wins because its 1 is larger in size than the
    // stick's value, and the two are not added, or the result would fall short of 1.
    Set("key:d", 1);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);

    // The first position only gives a starting point. The next frame measures 130 - 100 = 30 from
    // it, and a frame without movement reads 0 again.
    Set("mouse:x", 100);
    Frame();
    Set("mouse:x", 130);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);  // 30 pixels at 0.1 each
    Frame();
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputAxisTest, ButtonsReportPressAndReleaseForOneFrame) {
    Set("pad1:rb", 1);
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    Frame();
    EXPECT_TRUE(Input::GetButton("Fire1"));
    EXPECT_FALSE(Input::GetButtonDown("Fire1"));
    Set("pad1:rb", 0);
    Frame();
    EXPECT_FALSE(Input::GetButton("Fire1"));
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
    Frame();
    EXPECT_FALSE(Input::GetButtonUp("Fire1"));
    // A tap inside one frame still shows both edges.
    Set("key:k", 1);
    // The key is already up when the frame runs, so its final state alone would show nothing: the
    // edges have to be recorded as the controls are set.
    Set("key:k", 0);
    Frame();
    EXPECT_TRUE(Input::GetButtonDown("Fire1"));
    EXPECT_TRUE(Input::GetButtonUp("Fire1"));
}

TEST_F(InputAxisTest, PadButtonsReadAsKeyCodesOfTheirPadOnly) {
    Set("pad1:start", 1);
    Set("key:return", 1);
    Frame();
    // 337 and 357 both follow the start button of pad 1, and 377 that of pad 2. Further down pad 2
    // alone is held, and 337 must then read false, so it does not stand for any pad.
    EXPECT_TRUE(Input::GetKey(337));
    EXPECT_TRUE(Input::GetKeyDown(337));
    EXPECT_TRUE(Input::GetKey(357));  // the first pad by number
    EXPECT_FALSE(Input::GetKey(377));
    EXPECT_TRUE(Input::GetKey(KeyCode::kReturn));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(337));
    Set("pad1:start", 0);
    Set("pad2:start", 1);
    Set("pad2:a", 1);
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(337));
    EXPECT_FALSE(Input::GetKey(337));
    EXPECT_TRUE(Input::GetKey(377));
    EXPECT_TRUE(Input::GetKey(370));
    EXPECT_FALSE(Input::GetKey(330));
    // Codes outside the known range, negative ones included, read as not pressed.
    EXPECT_FALSE(Input::GetKey(-5));
    EXPECT_FALSE(Input::GetKey(100000));
}

TEST_F(InputAxisTest, TheSecondPadReachesOnlyTheJ2Names) {
    const char* shared[] = {"Vertical", "Horizontal", "Jump", "Fire1", "Fire2", "Fire3",
                            "Axis 4",   "Axis 5",     "L",    "R",     "LB",    "RB"};
    for (const char* c : {"pad2:leftx", "pad2:rightx", "pad2:x", "pad2:rb", "pad2:lb", "pad2:a"}) Set(c, 1);
    for (const char* c : {"pad2:lefty", "pad2:righty"}) Set(c, -1);  // pushed up
    for (const char* c : {"pad2:lefttrigger", "pad2:righttrigger"}) Set(c, 1);
    Frame();
    for (const char* name : shared) {
        EXPECT_EQ(Input::GetAxis(name), 0.0f) << name;
        // L and R read -1 when their trigger is pulled. The other names read +1, including those
        // fed by the sticks set to -1 above, whose sign is therefore flipped.
        const float expected = std::string(name) == "L" || std::string(name) == "R" ? -1.0f : 1.0f;
        EXPECT_EQ(Input::GetAxis(std::string(name) + " j2"), expected) << name;
    }
    EXPECT_EQ(Input::GetAxis("Cancel"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Escape"), 0.0f);
    EXPECT_FALSE(Input::GetKey(337));

    // And the first pad reaches none of them.
    input.SetPadConnected(1, false);  // releases everything of pad 2
    // SetPadConnected counts pads from 0, while control names count from 1, so the index 1 just
    // used belongs to "pad2".
    for (const char* c : {"pad1:leftx", "pad1:rb", "pad1:a"}) Set(c, 1);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 1.0f);
    EXPECT_EQ(Input::GetAxis("Horizontal j2"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Fire1 j2"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Fire3 j2"), 0.0f);
}

TEST_F(InputAxisTest, UnknownNamesReadZeroAndVirtualAxesStartAtZero) {
    Frame();
    EXPECT_EQ(Input::GetAxis("NoSuchAxis"), 0.0f);
    // Axis names are case-sensitive, so "vertical" is as unknown as a made-up name. An unknown
    // name reads 0 and raises no error.
    EXPECT_EQ(Input::GetAxis("vertical"), 0.0f);
    EXPECT_FALSE(Input::GetButton(""));
    EXPECT_FALSE(Input::IsAxisDefined("vertical"));
    EXPECT_TRUE(Input::IsAxisDefined("Vertical"));

    // This has to come before the first GetAxis, since that read is what registers the name.
    EXPECT_FALSE(VirtualInput::IsRegistered("Horizontal"));
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
    EXPECT_TRUE(VirtualInput::IsRegistered("Horizontal"));  // registered on first use
    VirtualInput::SetAxis("Horizontal", 0.25f);
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.25f);
    Frame();
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);  // the tables stay apart
    VirtualInput::Unregister("Horizontal");
    // Unregistering drops the stored 0.25, and the read makes a new entry that starts at 0.
    EXPECT_EQ(VirtualInput::GetAxis("Horizontal"), 0.0f);
}

TEST_F(InputAxisTest, PointersReportMouseAndFingersPerFrame) {
    Set("mouse:x", 40);
    Set("mouse:y", 30);
    Set("mouse:left", 1);
    Set("touch2:x", 200);
    Set("touch2:y", 100);
    Set("touch2:down", 1);
    Frame();
    std::vector<Pointer> p = Input::pointers();
    ASSERT_EQ(p.size(), 2u);
    EXPECT_EQ(p[0].id, 0);
    EXPECT_EQ(p[0].position, Vector2(40.0f, 30.0f));
    EXPECT_TRUE(p[0].pressed && p[0].held && !p[0].released);
    EXPECT_EQ(p[1].id, 2);
    EXPECT_TRUE(p[1].isTouch && p[1].pressed && p[1].held);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 1);
    // GetTouch takes a position in the list of fingers, not a finger's number: touch2 is the only
    // finger down, so it sits at index 0. The mouse is not counted as a touch.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Set("touch2:x", 210);
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(10.0f, 0.0f));
    Set("touch2:down", 0);
    Set("mouse:left", 0);
    Frame();
    p = Input::pointers();
    // A released pointer stays in the list for one more frame, so that callers can see the
    // release.
    ASSERT_EQ(p.size(), 2u);
    EXPECT_TRUE(p[0].released && !p[0].held);
    EXPECT_TRUE(p[1].released && !p[1].held);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    Frame();
    // The finger is gone now, but the mouse remains a pointer without any button held.
    EXPECT_EQ(Input::pointers().size(), 1u);
    EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputAxisTest, TheMouseIsAPointerOnceItMovedOrClicked) {
    Frame();
    EXPECT_TRUE(Input::pointers().empty()) << "no mouse has been seen yet (a headless run)";
    Set("mouse:left", 1);
    Frame();
    ASSERT_EQ(Input::pointers().size(), 1u);
    EXPECT_TRUE(Input::pointers()[0].pressed);
}

// A plain TEST, because the fixture would create a world. The reads must cope with there being
// none and give 0, false or an empty list.
TEST(InputWithoutWorldTest, ReadsAreZero) {
    EXPECT_EQ(World::CurrentOrNull(), nullptr);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
    EXPECT_FALSE(Input::GetKey(337));
    EXPECT_EQ(VirtualInput::GetAxis("Vertical"), 0.0f);
    EXPECT_TRUE(Input::pointers().empty());
}

}  // namespace
}  // namespace platform::test
