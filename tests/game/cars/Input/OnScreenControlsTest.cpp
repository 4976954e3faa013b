// The touch widgets' arithmetic, the frame-rate label and the controller test screen.
#include <gtest/gtest.h>

#include "cars/Camera/FPSCounter.h"
#include "cars/Input/ButtonToAxis.h"
#include "cars/Input/DetectUnknownControllerMappings.h"
#include "cars/Input/Slider.h"
#include "cars/Input/VirtualJoy.h"
#include "platform/core/Application.h"
#include "platform/core/Assets.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/data/Json.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Canvas.h"

namespace {

using namespace platform;

// Each test gets its own World and a 1280 by 720 canvas. Widgets are built under that canvas and
// driven by calling their pointer handlers directly with hand-made events. The world owns the
// canvas object, so the raw pointer is good for one test only.
class OnScreenControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::SetScreenSize(1280, 720);  // one canvas unit per pixel
        canvas = &GameObject::Create("_UI");
        canvas->AddComponent<Canvas>();
    }
    /// A widget base of this size in the middle of the screen, with a knob as its first child.
    template <class W>
    W& Widget(Vector2 size) {
        GameObject& base = GameObject::Create("Base", &canvas->transform());
        base.AddComponent<RectTransform>().sizeDelta = size;
        base.AddComponent<Image>();
        GameObject& knob = GameObject::Create("Knob", &base.transform());
        knob.AddComponent<RectTransform>().sizeDelta = {40.0f, 40.0f};
        knob.AddComponent<Image>();
        // The widget goes on last, when its own rectangle, image and knob already exist, and the
        // step below gives it a first frame before a test sends it events.
        W& w = base.AddComponent<W>();
        world.Step(0.02f);
        return w;
    }
    static PointerEventData At(float x, float y) {
        PointerEventData e;
        // At(50, -25) becomes window pixel (690, 385): right adds to x, while down is a negative y
        // here and a larger y in the window.
        e.position = {640.0f + x,
                      360.0f - y};  // relative to the screen's centre, y up; window pixels are y down
        return e;
    }
    static Vector2 Knob(Component& w) {
        // Relies on Widget making the knob the first child of the base.
        return w.transform().GetChild(0).gameObject().GetComponent<RectTransform>()->anchoredPosition;
    }

    World world;
    GameObject* canvas = nullptr;
};

// Offsets are divided by half the base's size, here 100: the press at (50, -25) gives 0.5 and
// -0.25. The vertical part is kept in z, and y stays 0.
TEST_F(OnScreenControlsTest, TheJoystickNormalisesToTheUnitCircleAndCentresOnRelease) {
    VirtualJoy& joy = Widget<VirtualJoy>({200.0f, 200.0f});
    auto press = At(50.0f, -25.0f);
    joy.OnPointerDown(press);
    EXPECT_NEAR(joy.input.x, 0.5f, 1e-5f);
    EXPECT_EQ(joy.input.y, 0.0f);
    EXPECT_NEAR(joy.input.z, -0.25f, 1e-5f);
    // The knob travels input times base width over 2.5, so 0.5 puts it 40 units from the centre.
    EXPECT_NEAR(Knob(joy).x, 0.5f * 200.0f / 2.5f, 1e-3f);
    auto corner = At(100.0f, 100.0f);  // the base's corner: about 1.41 before normalising
    // 100 / 100 on both axes gives (1, 1), which is longer than 1 and is scaled back to 0.70711
    // each.
    joy.OnDrag(corner);
    EXPECT_NEAR(math::Length(joy.input), 1.0f, 1e-5f);
    EXPECT_NEAR(joy.input.x, 0.70711f, 1e-4f);
    EXPECT_NEAR(joy.getVerticalAx(), 0.70711f, 1e-4f);
    world.Step(0.02f);  // held still: nothing changes it
    EXPECT_NEAR(joy.getHorizontalAx(), 0.70711f, 1e-4f);
    joy.OnPointerUp(corner);
    EXPECT_EQ(joy.input, Vector3(0.0f));
    EXPECT_EQ(Knob(joy), Vector2(0.0f));
    EXPECT_EQ(joy.getVerticalAx(), 0.0f);  // the untouched joystick reports the virtual axis
    VirtualInput::SetAxis("Vertical", 0.3f);
    EXPECT_FLOAT_EQ(joy.getVerticalAx(), 0.3f);
    // The virtual axis is set through a static call, not on this test's world, so it is put back
    // to 0 to keep the value from reaching later tests.
    VirtualInput::SetAxis("Vertical", 0.0f);
}

// Offsets are divided by the full width of 400, not half of it, so the strip's edge at 200 gives
// 0.5. 600 gives 1.5 and is held at 1, and -900 gives -2.25 and is held at -1. The pointer's y of
// 10 must not move the knob.
TEST_F(OnScreenControlsTest, TheSliderGivesHalfInsideTheStripAndClampsOutside) {
    Slider& slider = Widget<Slider>({400.0f, 80.0f});
    struct Case {
        float x;
        float expected;
    };
    for (const Case& c :
         {Case{200.0f, 0.5f}, Case{-100.0f, -0.25f}, Case{600.0f, 1.0f}, Case{-900.0f, -1.0f}}) {
        auto e = At(c.x, 10.0f);
        slider.OnDrag(e);
        EXPECT_FLOAT_EQ(slider.horizontal, c.expected) << c.x;
        EXPECT_FLOAT_EQ(slider.getHorizontalAx(), c.expected) << c.x;
        EXPECT_FLOAT_EQ(Knob(slider).x, c.expected * 400.0f / 2.5f) << c.x;
        EXPECT_EQ(Knob(slider).y, 0.0f);
    }
    auto up = At(0.0f, 0.0f);
    slider.OnPointerUp(up);
    EXPECT_EQ(slider.horizontal, 0.0f);
    EXPECT_EQ(Knob(slider), Vector2(0.0f));
}

TEST_F(OnScreenControlsTest, AButtonStepsTowardItsValueOncePerPressAndReleaseWritesZero) {
    GameObject& match = GameObject::Create("RaceManager");
    InputManager& table = match.AddComponent<InputManager>();
    GameObject& gas = GameObject::Create("Gas", &canvas->transform());
    ButtonToAxis& slow = gas.AddComponent<ButtonToAxis>();
    slow.axis = "Vertical";
    GameObject& nitro = GameObject::Create("Nitro", &canvas->transform());
    ButtonToAxis& fast = nitro.AddComponent<ButtonToAxis>();
    fast.axis = "Vertical";
    fast.value = -1.0f;
    fast.responseSpeed = 60;
    // Sets the frame time that the presses below multiply by responseSpeed: 3 / 60 = 0.05 for the
    // slow button, 60 / 60 = 1 for the fast one.
    world.Step(1.0f / 60.0f);
    PointerEventData e;
    slow.OnPointerDown(e);
    EXPECT_NEAR(table.Vertical, 0.05f, 1e-6f);  // responseSpeed 3 at 60 frames per second
    world.Step(1.0f / 60.0f);
    EXPECT_NEAR(table.Vertical, 0.05f, 1e-6f);  // held: no further step
    // Back to 0, so that the fast button's full step of 1 lands exactly on its value of -1.
    table.Vertical = 0.0f;
    fast.OnPointerDown(e);
    EXPECT_FLOAT_EQ(table.Vertical, -1.0f);  // frame time x 60 reaches it at once
    slow.OnPointerDown(e);
    slow.OnPointerUp(e);
    EXPECT_EQ(table.Vertical, 0.0f);  // even while the other button still holds the axis
}

// 1 / 0.016 is 62.5 and shows as 62. A zero frame time gives 0 instead of a division by zero, and
// a quotient too large for an int, such as 1e12, is held at the largest int.
TEST_F(OnScreenControlsTest, TheFrameRateLabelShowsWholeFramesPerSecondAndZeroForAZeroFrame) {
    GameObject& label = GameObject::Create("FPS", &canvas->transform());
    auto& text = label.AddComponent<Text>();
    auto& fps = label.AddComponent<FPSCounter>();
    fps.display_Text = &text;
    world.Step(0.016f);
    EXPECT_EQ(fps.avgFrameRate, 62);
    EXPECT_EQ(text.text, "62 FPS");
    world.Step(0.0f);
    EXPECT_EQ(text.text, "0 FPS");
    EXPECT_EQ(FPSCounter::FrameRate(1e-12f), std::numeric_limits<int>::max());
}

TEST_F(OnScreenControlsTest, TheControllerTestScreenShowsLiveAxesAndButtons) {
    // The tables, an empty cache and the template loader must be in place before BuildScene
    // resolves the "ui/ControllerTest" template by name.
    Content::LoadTables();
    AssetLibrary::Instance().ClearCache();
    RegisterTemplateLoader();
    auto built = BuildScene(ParseJson(R"({"objects": [{"template": "ui/ControllerTest"}]})", "test"), "test");
    // The built root is moved out of the result and handed to the canvas, so the screen is then
    // found among the canvas's children.
    canvas->AdoptChild(std::move(built.roots.front()));
    auto& screen = *canvas->GetComponentInChildren<DetectUnknownControllerMappings>();
    InputSystem& input = *InputSystem::Current();
    // Controls are set before the step because the labels are refreshed during the frame. The
    // three values cover both directions and the dead zone.
    input.SetControl("pad1:axis1", 0.9f);
    input.SetControl("pad1:axis2", -0.9f);
    input.SetControl("pad1:axis3", 0.1f);  // inside the dead zone
    input.SetControl("pad1:a", 1.0f);
    input.SetControl("pad1:button19", 1.0f);
    world.Step(0.02f);
    EXPECT_EQ(screen.axis1Value->text, "positive");
    EXPECT_EQ(screen.axis2Value->text, "negative");
    EXPECT_EQ(screen.axis3Value->text, "");
    EXPECT_EQ(screen.button0Value->text, "pressed");
    EXPECT_EQ(screen.button1Value->text, "");
    EXPECT_EQ(screen.button19Value->text, "pressed");
    // A released button must clear its label on the next frame, not leave "pressed" standing.
    input.SetControl("pad1:a", 0.0f);
    world.Step(0.02f);
    EXPECT_EQ(screen.button0Value->text, "");
}

}  // namespace
