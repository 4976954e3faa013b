// The UI templates of content/templates/ui, and the demo panel driven through the engine's own
// input path by an input script.
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/Assets.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/data/Json.h"
#include "platform/data/SceneLoader.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace platform::test {
namespace {

// Loads scenes built from the real content folder into a bare world. Nothing here feeds input by
// hand: buttons are pressed directly, or by a script that goes through the engine's input.
class TemplateTest : public ::testing::Test {
protected:
    TemplateTest() {
        Content::Open(std::string(CARCOMBAT_SOURCE_DIR) + "/content");
        // Must come before the first load, because templates can name sprites.
        RegisterSpriteLoader();
        Application::SetScreenSize(1280, 720);
    }
    // If BuildScene throws, ReplaceScene is not reached and the world keeps its old scene; the
    // tests of bad content rely on the exception getting out.
    void Load(const Value& scene) {
        BuiltScene built = BuildScene(scene, "test scene");
        world.ReplaceScene("test", std::move(built.roots), built.sceneValues);
    }
    static GameObject& At(const std::string& path) {
        Transform* t = GameObject::Find("Canvas")->transform().Find(path);
        // Throwing ends the test with the missing path in the message, where a null pointer would
        // crash it. Objects that are switched off are found as well.
        if (t == nullptr) throw MissingReferenceError("no " + path);
        return t->gameObject();
    }
    World world;
};

TEST_F(TemplateTest, EveryUiTemplateLoads) {
    for (const char* name :
         {"ui/Button", "ui/ArrowPair", "ui/Label", "ui/Panel", "ui/FilledBar", "ui/Demo"}) {
        // A template that fails is reported by name and the loop goes on to the rest.
        EXPECT_NO_THROW(AssetLibrary::Instance().Load(Template::kKind, Value(name))) << name;
    }
}

TEST_F(TemplateTest, ScreensInstanceTemplatesWithOverridesAndStoredClickCalls) {
    // In the overrides, a key without a colon addresses a component on the template's root;
    // "Text:Text" means the Text component on the child named Text. The button refers to
    // OptionMenu, which comes later in the scene, so references must be resolved after all the
    // objects exist.
    Load(ParseJson(R"({"objects": [
      {"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"}], "children": [
        {"name": "MainMenu", "components": [{"type": "RectTransform"}], "children": [
          {"template": "ui/Button", "name": "Options", "overrides": {
            "RectTransform": {"anchoredPosition": [0, -100]},
            "Text:Text": {"text": "Options"},
            "Button": {"onClick": [
              {"target": {"ref": "/Canvas/OptionMenu"}, "method": "SetActive", "argument": true},
              {"target": {"ref": "/Canvas/MainMenu"}, "method": "SetActive", "argument": false}]}}},
          {"template": "ui/ArrowPair", "name": "Arrows", "overrides": {
            "Left:Button": {"interactable": false}}}]},
        {"name": "OptionMenu", "active": false, "components": [{"type": "RectTransform"}]}]}]})",
                   "inline"));
    Button& options = *At("MainMenu/Options").GetComponent<Button>();
    EXPECT_EQ(At("MainMenu/Options/Text").GetComponent<Text>()->text, "Options");
    // The graphic reference set inside the template has to lead to this instance's own image.
    EXPECT_EQ(options.targetGraphic.Get(), At("MainMenu/Options").GetComponent<Image>());
    EXPECT_FALSE(At("MainMenu/Arrows/Left").GetComponent<Button>()->interactable());
    // The override names the left arrow alone, so the right one keeps the template's value.
    EXPECT_TRUE(At("MainMenu/Arrows/Right").GetComponent<Button>()->interactable());
    Rect2D r;
    ASSERT_TRUE(At("MainMenu/Arrows/Right").GetComponent<RectTransform>()->GetScreenRect(r));
    // 640 is the middle of the 1280 wide screen, so the edge is expected at 1000.
    EXPECT_FLOAT_EQ(r.x + r.width, 640.0f + 360.0f) << "the right arrow hugs the pair's right edge";

    // Runs both stored calls at once, with no frame or event system needed: one menu opens and the
    // other closes.
    options.Press();
    EXPECT_TRUE(At("OptionMenu").activeSelf());
    EXPECT_FALSE(At("MainMenu").activeSelf());

    // A copy carries the stored calls, pointing at the same targets.
    At("MainMenu").SetActive(true);
    GameObject& copy = Instantiate(options.gameObject(), &At("MainMenu").transform());
    // Closes the menu again, so that only the copy's own stored call can open it.
    At("OptionMenu").SetActive(false);
    copy.GetComponent<Button>()->Press();
    EXPECT_TRUE(At("OptionMenu").activeSelf());
}

TEST_F(TemplateTest, BadStoredCallsAreLoadErrorsOrLoggedNotCrashes) {
    // A target path that leads nowhere is found while loading, not at the first click.
    EXPECT_THROW(Load(ParseJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "Button",
        "fields": {"onClick": [{"target": {"ref": "/Nowhere"}, "method": "Press"}]}}]}]})",
                                "inline")),
                 LoadError);
    // An array is not a usable argument for a stored call.
    EXPECT_THROW(Load(ParseJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "Button",
        "fields": {"onClick": [{"target": {"ref": "/Canvas"}, "method": "SetActive", "argument": [1]}]}}]}]})",
                                "inline")),
                 LoadError);
    // An unknown enum name is refused instead of falling back to a default.
    EXPECT_THROW(Load(ParseJson(R"({"objects": [{"name": "Canvas", "components": [{"type": "Image",
        "fields": {"type": "Wobbly"}}]}]})",
                                "inline")),
                 LoadError);
    // A method name that does not exist passes loading, since it is looked up when the button is
    // pressed; the press then has to get by without throwing.
    Load(ParseJson(
        R"({"objects": [{"name": "Canvas", "components": [{"type": "RectTransform"}, {"type": "Canvas"},
        {"type": "Button", "fields": {"onClick": [{"target": {"ref": "/Canvas", "component": "Canvas"},
                                                   "method": "NoSuchMethod"}]}}]}]})",
        "inline"));
    EXPECT_NO_THROW(GameObject::Find("Canvas")->GetComponent<Button>()->Press());
}

TEST_F(TemplateTest, DemoPanelIsDrivenByAnInputScriptThroughTheEngineInput) {
    Application::SetHeadless(true);
    BuiltScene built =
        BuildSceneFile(std::string(CARCOMBAT_SOURCE_DIR) + "/tests/platform/ui/demo/ui_demo.json", "UI_Demo");
    world.ReplaceScene("UI_Demo", std::move(built.roots), built.sceneValues);
    // Loaded once the scene is in place, so the script's input meets the finished panel from the
    // first step.
    InputSystem::Current()->LoadScript(std::string(CARCOMBAT_SOURCE_DIR) +
                                       "/tests/platform/ui/demo/navigate_submit.script");
    const Image& fill = *At("DemoPanel/Bar/Fill").GetComponent<Image>();
    EXPECT_FLOAT_EQ(fill.fillAmount(), 0.25f);
    // The focus is already set before any frame has run.
    EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &At("DemoPanel/Empty"));

    std::vector<std::pair<double, float>> fills;
    // 50 steps of 0.02 s make one second. The checks at frames 12 and 30 look at the focus after
    // 0.24 s and 0.6 s.
    for (int frame = 1; frame <= 50; ++frame) {
        world.Step(0.02f);
        if (frame == 12) {
            EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &At("DemoPanel/Half"));
        }
        if (frame == 30) {
            EXPECT_EQ(EventSystem::current()->currentSelectedGameObject(), &At("DemoPanel/Full"));
        }
        // The first frame always adds an entry, so the list holds the starting value and then one
        // entry for each change: 0.25, 0.5, 1, 0.
        if (fills.empty() || fills.back().second != fill.fillAmount())
            fills.emplace_back(world.unscaledTime(), fill.fillAmount());
    }
    // Stops the test here if the count is off, because the lines below index into the list.
    ASSERT_EQ(fills.size(), 4u) << "one change per press";
    EXPECT_FLOAT_EQ(fills[1].second, 0.5f);
    EXPECT_FLOAT_EQ(fills[2].second, 1.0f);
    EXPECT_FLOAT_EQ(fills[3].second, 0.0f) << "the mouse click on Empty";

    // The state dump tells an end-to-end run where the focus ended: the click took it to Empty.
    bool dumped = false;
    // Kept in a named variable because the loop walks an array inside it; a temporary could be
    // destroyed before the loop starts.
    const Value dump = world.DumpState();
    for (const Value& object : dump.AsArray()) {
        // The event system of this scene sits on the canvas object itself.
        if (object.Find("path")->AsString() != "/Canvas") continue;
        for (const Value& c : object.Find("components")->AsArray()) {
            if (c.Find("type")->AsString() != "EventSystem") continue;
            EXPECT_EQ(c.Find("fields")->Find("currentSelectedGameObject")->AsString(),
                      "/Canvas/DemoPanel/Empty");
            dumped = true;
        }
    }
    // Without this the test would pass even if the dump held no matching object or component.
    EXPECT_TRUE(dumped);
    // The setting is static, so it would carry over into later tests of the same process.
    Application::SetHeadless(false);
}

}  // namespace
}  // namespace platform::test
