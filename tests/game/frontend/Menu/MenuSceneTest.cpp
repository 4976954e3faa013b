/*
 * Checks the real menu content against what the menu code relies on: screen names and order, wired
 * labels, the palette and the level list. Each parameterized test loads one of two scene names
 * afresh and reads the objects straight after loading, without running a frame, so the values come
 * from the content and not from play. A separate test places the loading panel's template in a
 * match scene, where its inner references must work without the menu's canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/Menu/ColorMenuManager.h"
#include "frontend/Menu/LevelMenuManager.h"
#include "frontend/Menu/LoadMen.h"
#include "frontend/Menu/MenuScreen.h"
#include "platform/core/Assets.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/data/Json.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"

namespace {

using namespace platform;

// The screens the menu's code finds under "Canvas", in the canvas's order.
const std::vector<std::string> kScreens = {"MainMenu",
                                           "Selection Menu",
                                           "Garage Menu",
                                           "Customization Menu",
                                           "Color Menu",
                                           "Level Menu",
                                           "Selection Menu Multiplayer",
                                           "Garage Menu Multiplayer",
                                           "Level Menu Multiplayer",
                                           "OptionMenu",
                                           "TutorialImage",
                                           "Wiki",
                                           "Credits",
                                           "VirtualKeyboard",
                                           "Gameplay Menu",
                                           "Gameplay Menu Multiplayer",
                                           "DMRankings",
                                           "Rankings",
                                           "Rankings Multiplayer",
                                           "Login Menu",
                                           "ForgotPassword",
                                           "NameSelection",
                                           "LoadingMenu",
                                           "Money",
                                           "LoadingImage",
                                           "ControllerTest"};

class MenuSceneTest : public ::testing::TestWithParam<const char*> {
protected:
    // The content and the sprite loader are set up before the scene is loaded, since loading it
    // also brings in the level pictures that a test below examines.
    void SetUp() override {
        Content::Open(std::string(CARCOMBAT_SOURCE_DIR) + "/content");
        RegisterSpriteLoader();
        SceneManager::LoadSceneNow(GetParam());
    }
    World world;
};

TEST_P(MenuSceneTest, CanvasHoldsEveryScreenSwitchedOff) {
    GameObject* canvas = MenuScreen::Canvas();
    ASSERT_NE(canvas, nullptr);
    std::vector<std::string> children;
    for (const auto& child : canvas->children()) {
        children.push_back(child->name());
        // The event system is the one child that may be on at load.
        if (child->name() != "EventSystem") {
            EXPECT_FALSE(child->activeSelf()) << child->name() << " is off at load";
        }
    }
    // Searches forward from the last match, so other children may stand between the screens but
    // the order must hold. With children A, X, B, finding A leaves at on 1, and finding B skips X
    // and leaves it on 3. A screen that is missing or out of place uses up the list, so those
    // after it are reported too; the first failure is the one to look at.
    std::size_t at = 0;
    for (const std::string& screen : kScreens) {
        bool found = false;
        while (at < children.size() && !found) found = children[at++] == screen;
        EXPECT_TRUE(found) << "\"Canvas\"/\"" << screen << "\" in its place";
    }
    for (const char* root : {"Piattaforma", "StartLook", "MenuCamera"}) {
        EXPECT_NE(GameObject::Find(root), nullptr) << root;
    }
    ASSERT_NE(GameObject::Find("Piattaforma")->transform().Find("Look"), nullptr);

    Text* money = MenuScreen::FindScreen("Money")->GetComponent<Text>();
    ASSERT_NE(money, nullptr);
    // The label is read before any frame has run, so this is the text stored in the scene.
    EXPECT_EQ(money->text, "350Cr");
}

TEST_P(MenuSceneTest, LoadingPanelHasItsLabelAndBar) {
    LoadMen* loading = MenuScreen::FindScreenComponent<LoadMen>("LoadingMenu");
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(loading->loadT);
    ASSERT_TRUE(loading->loadI);
    // The names are checked as well as the references, because a reference to the wrong label or
    // image would still be set.
    EXPECT_EQ(loading->loadT->gameObject().name(), "Percent");
    EXPECT_EQ(loading->loadI->gameObject().name(), "Bar");
    // 0.45 of the load reads "50%" because the panel counts 0.9 as full.
    loading->ShowProgress(0.45f);
    EXPECT_EQ(loading->loadT->text, "50%");
}

TEST_P(MenuSceneTest, PaletteHasSixColoursWithTeamBlueAtTheDeathMatchEntry) {
    ColorMenuManager* paint = MenuScreen::FindScreenComponent<ColorMenuManager>("Color Menu");
    ASSERT_NE(paint, nullptr);
    EXPECT_EQ(paint->nMat, static_cast<int>(paint->colors.size()));
    // Stops the test if the palette is short, before the entries below are dereferenced.
    ASSERT_GE(paint->colors.size(), 6u);
    EXPECT_EQ(*paint->PaletteColor(ColorMenuManager::kOwnedByEveryCar), (Color{0.9f, 0.9f, 0.9f, 1.0f}));
    EXPECT_EQ(*paint->PaletteColor(ColorMenuManager::kDeathMatchColor), (Color{0.1f, 0.3f, 0.9f, 1.0f}));
    // The first index past the end gives null: with six colours, 0 to 5 are valid and 6 is not.
    EXPECT_EQ(paint->PaletteColor(paint->nMat), nullptr);
}

TEST_P(MenuSceneTest, LevelListHasThreeLevelsWithPicturesScenesAndNames) {
    LevelMenuManager* levels = MenuScreen::FindScreenComponent<LevelMenuManager>("Level Menu");
    ASSERT_NE(levels, nullptr);
    // The count, scenes, names and pictures are separate fields that share the level index, so
    // they have to agree in length and order.
    EXPECT_EQ(levels->nArenas, 3);
    EXPECT_EQ(levels->Scenes, (std::vector<std::string>{"Desert", "City", "Roundabout"}));
    EXPECT_EQ(levels->names, (std::vector<std::string>{"Desert", "City", "Roundabout"}));
    ASSERT_EQ(levels->Images.size(), 3u);
    for (const SpriteRef& picture : levels->Images) {
        ASSERT_TRUE(picture);
        EXPECT_GT(picture->width, 0);
        // Four bytes per pixel, so a picture of 2 by 2 would hold 16. This catches a picture whose
        // size was read but whose pixels were not.
        EXPECT_EQ(picture->rgba.size(), static_cast<std::size_t>(picture->width * picture->height * 4));
    }
    // Guards against two levels sharing one picture.
    EXPECT_NE(levels->Images[0], levels->Images[1]);
    // The death match scene is named after the level's scene with a suffix. An index outside the
    // list, such as 3 or -1, gives an empty name instead of reading past the end.
    EXPECT_EQ(levels->DeathMatchSceneOf(2), "Roundabout_DeathMatch");
    EXPECT_EQ(levels->SceneOf(3), "");
    EXPECT_EQ(levels->DeathMatchSceneOf(-1), "");
}

TEST(LoadingPanelTemplateTest, ServesMatchScenesUnderTheHud) {
    // Opened before the scene is built, because the panel's template is read from the content.
    Content::Open(std::string(CARCOMBAT_SOURCE_DIR) + "/content");
    World world;
    BuiltScene scene = BuildScene(
        ParseJson(
            R"({"objects": [{"name": "_UI", "children": [{"template": "menu/LoadingMenu", "name": "LoadingMenu"}]}]})",
            "match.json"),
        "match.json");
    world.ReplaceScene("Match", std::move(scene.roots));
    Transform* panel = GameObject::Find("_UI")->transform().Find("LoadingMenu");
    ASSERT_NE(panel, nullptr);
    // The JSON above does not set the panel's state, so being off comes from the template.
    EXPECT_FALSE(panel->gameObject().activeSelf());
    LoadMen* loading = panel->gameObject().GetComponent<LoadMen>();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(loading->loadT && loading->loadI) << "the label and the bar are found inside the panel";
    // The label has to be the one inside this panel, wherever the template is placed, and not an
    // object found by a path under the menu's canvas.
    EXPECT_TRUE(loading->loadT->gameObject().transform().IsChildOf(*panel));
}

// "Main Menù" is the older name still loaded at the end of the lap race; both name the same content.
INSTANTIATE_TEST_SUITE_P(BothMenuScenes, MenuSceneTest, ::testing::Values("Main Menù_NEW", "Main Menù"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                             // Test names may hold just letters, digits and underscores. The scene
                             // names contain a space and an accented letter, so the name is chosen
                             // by index.
                             return std::string(info.index == 0 ? "MainMenuNew" : "MainMenuOld");
                         });

}  // namespace
