/*
 * Drives menu focus from a selected control to an opened screen, with keys pressed by hand instead
 * of a real device. The scene is built from JSON whose buttons store their click calls, so a press
 * travels from the manual input through the event system and the button to the screen's Open
 * method. MenuScreen::Focus decides which button receives it. SetUp has to install the manual
 * input before the first frame is run.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "frontend/Menu/MenuScreen.h"
#include "platform/core/World.h"
#include "platform/data/Json.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/UiInput.h"
#include "platform/ui/UiSystem.h"
#include "tests/game/frontend/Menu/MenuTestScreens.h"

namespace menu_test {
namespace {

using namespace platform;

// Two screens whose buttons open a screen by name through calls stored with the scene, and the
// canvas's event system with its stand-alone input module.
constexpr const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "MainMenu", "components": [{"type": "LatchedScreen"}], "children": [
      {"name": "Play", "components": [{"type": "RectTransform"}, {"type": "Image"}, {"type": "Button", "fields": {
        "onClick": [{"target": {"ref": "/Canvas/MainMenu", "component": "LatchedScreen"},
                     "method": "Open", "argument": "Selection Menu"}]}}]},
      {"name": "Options", "components": [{"type": "RectTransform", "fields": {"anchoredPosition": [0, -120]}},
        {"type": "Image"}, {"type": "Button", "fields": {
        "onClick": [{"target": {"ref": "/Canvas/MainMenu", "component": "LatchedScreen"},
                     "method": "Open", "argument": "OptionMenu"}]}}]}
    ]},
    {"name": "Selection Menu", "active": false, "components": [{"type": "LatchedScreen"}]},
    {"name": "OptionMenu", "active": false, "components": [{"type": "LatchedScreen"}]},
    {"name": "EventSystem", "components": [{"type": "EventSystem"}, {"type": "StandaloneInputModule"}]}
  ]}
]})";

class MenuFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The objects are built first and then moved into the world as its current scene; the
        // lookups by name below work on that scene.
        BuiltScene scene = BuildScene(ParseJson(kScene, "focus.json"), "focus.json");
        world.ReplaceScene("Focus", std::move(scene.roots));
        GameObject* canvas = GameObject::Find("Canvas");
        ASSERT_NE(canvas, nullptr);
        play = &canvas->transform().Find("MainMenu/Play")->gameObject();
        options = &canvas->transform().Find("MainMenu/Options")->gameObject();
        // Replaces the input source of this canvas's event system, so that just the keys a test
        // presses reach the buttons.
        UiSystem::For(*canvas->GetComponentInChildren<EventSystem>()).SetInputSource(input);
        // One frame lets the scene start before a test sets the focus, and EndFrame closes that
        // frame's input.
        world.Step(0.02f);
        input->EndFrame();
    }
    // The press and the release fall in separate frames, with EndFrame after each step, so one
    // call stands for a single full key stroke.
    void Press(int keyCode) {
        input->PressKey(keyCode);
        world.Step(0.02f);
        input->ReleaseKey(keyCode);
        input->EndFrame();
        world.Step(0.02f);
        input->EndFrame();
    }
    bool Shown(const std::string& screen) const { return MenuScreen::FindScreen(screen)->activeSelf(); }

    World world;
    // Shared with the UI system, which receives it in SetUp, so a test can go on pressing keys on
    // the same object.
    std::shared_ptr<ManualUiInput> input = std::make_shared<ManualUiInput>();
    GameObject* play = nullptr;
    GameObject* options = nullptr;
};

TEST_F(MenuFocusTest, PadAPressesTheControlGivenTheFocus) {
    // Options is the second button: if the press went to Play instead, "Selection Menu" would open
    // and the checks below would fail.
    ASSERT_TRUE(MenuScreen::Focus(options));
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), options);
    EXPECT_TRUE(options->GetComponent<Button>()->hasSelection()) << "the select event was raised";
    Press(MenuScreen::kPadA);
    EXPECT_TRUE(Shown("OptionMenu"));
    EXPECT_FALSE(Shown("MainMenu"));
    EXPECT_FALSE(Shown("Selection Menu"));
}

TEST_F(MenuFocusTest, FocusingTheFocusedControlAgainShowsItSelectedAndMissingControlsAreRefused) {
    ASSERT_TRUE(MenuScreen::Focus(play));
    Button* button = play->GetComponent<Button>();
    // Called on the button directly, so the event system still names Play as selected. Focus then
    // finds nothing to change there, yet has to make the button show its selection again.
    button->OnDeselect(nullptr);  // shown as not selected while it keeps the focus
    ASSERT_TRUE(MenuScreen::Focus(play));
    EXPECT_TRUE(button->hasSelection());
    EXPECT_FALSE(MenuScreen::Focus(nullptr));
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), play) << "the focus stays where it was";
    // Pressed after the refused Focus(nullptr), to show that Play not only keeps the focus but
    // still reacts to it.
    Press(MenuScreen::kPadA);
    EXPECT_TRUE(Shown("Selection Menu"));
    EXPECT_FALSE(Shown("MainMenu"));
}

}  // namespace
}  // namespace menu_test
