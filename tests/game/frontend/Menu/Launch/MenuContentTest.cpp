// The menu scenes as the game ships them: what the splash, the main menu and the hub are wired
// to, and the showroom car the main menu places, found by its tag as the car root.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/CustomizationMenuManager.h"
#include "frontend/Menu/LoadImage.h"
#include "frontend/Menu/MainMenu.h"
#include "frontend/Menu/WikiManager.h"
#include "platform/core/Assets.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/SpriteLoader.h"
#include "tests/game/frontend/Menu/Launch/LaunchFixture.h"
#include "tests/support/TestFolder.h"

namespace launchtest {
namespace {

namespace fs = std::filesystem;

// Loads the shipped menu scenes from the real content folder and checks the object references and
// button bindings they hold. The wiring cases read the scene straight after loading, without a
// frame, while the showroom case saves a profile first and then steps frames until the main menu
// has placed the car. Content root, tables and loaders are set up before any scene is loaded, and
// saves go to a fresh folder that is removed afterwards.
class MenuContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        Content::SetRoot(std::string(CARCOMBAT_SOURCE_DIR) + "/content");
        Content::LoadTables();
        SetLogVerbose(false);
        // The library is one shared instance, so assets cached by an earlier test, perhaps under
        // another content root, would otherwise still be in use here.
        AssetLibrary::Instance().ClearCache();
        RegisterTemplateLoader();
        RegisterSpriteLoader();
        dataDir = iotest::MakeFreshFolder("carcombat-menu-content");
        DataFolder::Set(dataDir);
        Application::SetDeviceType(DeviceType::Desktop);
    }
    void TearDown() override {
        // The world is a member and would outlive this function, so it is emptied while the data
        // folder still exists.
        world.Clear();
        DataFolder::Set({});
        fs::remove_all(dataDir);
    }
    static GameObject* At(const std::string& path) { return MenuScreen::FindScreen(path); }
    // Counts the calls stored in the scene. A missing button gives -1, which fails both the "more
    // than 0" and the exact checks without dereferencing null.
    static int Calls(const std::string& buttonPath) {
        GameObject* button = At(buttonPath);
        return button != nullptr ? button->GetComponent<Button>()->onClick.GetPersistentEventCount() : -1;
    }

    World world;
    fs::path dataDir;
};

TEST_F(MenuContentTest, SplashMainMenuAndHubAreWiredToTheirScreens) {
    SceneManager::LoadSceneNow("Main Menù_NEW");
    auto* splash = GameObject::Find("Splash")->GetComponent<LoadImage_NEW>();
    ASSERT_NE(splash, nullptr);
    // References are compared by identity, so another object with the same name elsewhere in the
    // scene would not pass.
    EXPECT_EQ(splash->singleplayer.Get(), At("MainMenu/Play"));
    EXPECT_EQ(splash->multiplayer.Get(), At("MainMenu/Local2P"));
    EXPECT_EQ(splash->xboxLive.Get(), At("MainMenu/ConsoleAccount"));

    auto* menu = At("MainMenu")->GetComponent<MainMenuManager>();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->singleplayerButton.Get(), At("MainMenu/Play"));
    EXPECT_EQ(&menu->XBOXLive->gameObject(), At("MainMenu/ConsoleAccount"));
    EXPECT_EQ(&menu->simMainMenu->gameObject(), At("MainMenu"));
    EXPECT_EQ(&menu->simGeneral->gameObject(), At("EventSystem"));
    EXPECT_EQ(menu->look.Get(), &GameObject::Find("Piattaforma")->transform().Find("Look")->gameObject());
    EXPECT_EQ(menu->startLook.Get(), GameObject::Find("StartLook"));
    // Requires only that each entry is bound to something; which method it calls is not checked
    // here.
    for (const char* entry : {"Play", "Local2P", "Options", "Quit", "ConsoleAccount", "Account", "Guide"})
        EXPECT_GT(Calls(std::string("MainMenu/") + entry), 0) << entry;

    auto* hub = At("Selection Menu")->GetComponent<SelectionMenuManager>();
    EXPECT_EQ(hub->SM.Get(), hub);
    EXPECT_EQ(hub->GM.Get(), At("Garage Menu")->GetComponent<GarageMenuManager>());
    EXPECT_EQ(hub->cmm.Get(), At("Color Menu")->GetComponent<ColorMenuManager>());
    EXPECT_EQ(hub->CM.Get(), At("Customization Menu")->GetComponent<CustomizationMenuManager>());
    EXPECT_EQ(Calls("Selection Menu/RanksDM"), 2) << "shows the rank screen and hides the hub";
    const auto& guideNext = At("Wiki/Next")->GetComponent<Button>()->onClick.persistentCalls;
    // Stops the test unless there is exactly one call, since the lines below index the first
    // element.
    ASSERT_EQ(guideNext.size(), 1u);
    EXPECT_EQ(guideNext[0].method, "Next");
    EXPECT_EQ(guideNext[0].target.component.Get(), At("Wiki")->GetComponent<WikiManager>());
}

TEST_F(MenuContentTest, MainMenuPlacesTheCarRootWithItsChildren) {
    DataSave record;
    record.Money = 100;
    // Only the first car is owned, which is why the car found later must be one whose name starts
    // with "Car0".
    record.OwnedCars = {true, false, false};
    record.OwnedLevels = {true, false, false};
    record.currentGameMode = "Survival";
    record.Control = 4;
    SaveSystem::SavePlayer(record);  // fitted to the catalogue by the hub's start-up
    SceneManager::LoadSceneNow("Main Menù_NEW");
    // 60 frames of 0.02 make 1.2 seconds, enough for the splash to give way to the main menu and
    // for the car to be placed.
    for (int i = 0; i < 60; ++i) world.Step(0.02f);

    ASSERT_TRUE(At("MainMenu")->activeSelf());
    GameObject* car = GameObject::FindWithTag("Player");
    ASSERT_NE(car, nullptr);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test and
    // allows whatever follows "Car0" in the name.
    EXPECT_EQ(car->name().rfind("Car0", 0), 0u) << car->Path();
    EXPECT_EQ(car->parent(), GameObject::Find("Piattaforma"))
        << "the root, not its trigger, is on the turntable";
    EXPECT_EQ(GameObject::Find("Piattaforma")->children().size(), 3u)
        << "\"Look\", the menu camera's \"CameraAim\" and the car";
    // The body is looked up from the tagged object, so this fails if the tag was found on a child
    // instead of the car's root.
    EXPECT_NE(car->transform().Find("Carrozzeria"), nullptr);
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.05f);
    EXPECT_NEAR(car->transform().position().z, 0.0f, 0.05f);
}

TEST_F(MenuContentTest, OlderMenuSceneCarriesTheOlderSplashAndMainMenu) {
    SceneManager::LoadSceneNow("Main Menù");
    EXPECT_NE(GameObject::Find("Splash")->GetComponent<LoadImage>(), nullptr);
    // The two splash types are separate components, so finding the older one does not rule out the
    // newer; both have to be asked for.
    EXPECT_EQ(GameObject::Find("Splash")->GetComponent<LoadImage_NEW>(), nullptr);
    ASSERT_NE(GameObject::Find("OldMainMenu")->GetComponent<MainMenu>(), nullptr);
    const auto& play = At("MainMenu/Play")->GetComponent<Button>()->onClick.persistentCalls;
    ASSERT_EQ(play.size(), 1u);
    EXPECT_EQ(play[0].method, "PlayGame");
    // The Play button sits under "MainMenu", but its target is the component on the separate
    // "OldMainMenu" object, so renaming or removing that object breaks the button.
    EXPECT_EQ(play[0].target.component.Get(), GameObject::Find("OldMainMenu")->GetComponent<MainMenu>());
}

}  // namespace
}  // namespace launchtest
