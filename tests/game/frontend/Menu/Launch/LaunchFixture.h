#pragma once
// The hub fixture's small menu scene, completed with what the splash, the main menu and the match
// launch work with: the main menu and its entries, the picture guide, the loading panel, the
// level list with its match scenes, the hub's own buttons, the mode and ranking screens, and the
// splash object. Match scenes come from a content folder of this test whose every level scene is
// one empty arena, so a launch can be followed into the scene it loads.
#include <string>
#include <vector>

#include "frontend/Data/GameSaveSystem.h"
#include "frontend/Menu/CarRotation.h"
#include "frontend/Menu/LoadImage_NEW.h"
#include "frontend/Menu/LoadMen.h"
#include "frontend/Menu/MainMenuManager.h"
#include "platform/data/SceneManager.h"
#include "platform/ui/Image.h"
#include "tests/support/HubFixture.h"

namespace launchtest {

using namespace hubtest;

/// The three levels of the fixture; index 2 is the one the launch cases play.
inline const std::vector<std::string> kScenes = {"Desert", "City", "Roundabout"};

class LaunchFixture : public HubFixture {
protected:
    void SetUp() override {
        HubFixture::SetUp();
        // The tag table stays the game's; only the scenes come from this test's folder.
        Content::SetRoot(std::string(CARCOMBAT_SOURCE_DIR) + "/tests/game/frontend/Menu/Launch/content");
    }

    /// The menu scene; the splash is left out unless asked for, so a test can start the hub itself.
    void BuildMenu(bool withSplash = false) {
        Build(SmallCatalogue());
        GameObject& hubScreen = hub->gameObject();
        for (const char* name : {"Arena", "Mode", "Back"}) ButtonUnder(hubScreen, name);
        hub->arena = Under(hubScreen, "Arena");
        hub->gamemode = Under(hubScreen, "Mode");
        hub->back = Under(hubScreen, "Back");
        hub->ranks = &ButtonUnder(hubScreen, "Ranks");
        hub->ranksDM = &ButtonUnder(hubScreen, "RanksDM");
        hub->startScene = "Fallback";
        hub->GM = shop;
        hub->cmm = MenuScreen::FindScreenComponent<ColorMenuManager>("Color Menu");

        levels = MenuScreen::FindScreenComponent<LevelMenuManager>("Level Menu");
        levels->Scenes = kScenes;
        levels->names = kScenes;

        GameObject& menuScreen = Screen("MainMenu");
        menu = &menuScreen.AddComponent<MainMenuManager>();
        menu->simMainMenu = &menuScreen.AddComponent<StandaloneInputModule>();
        menu->simGeneral = canvas->GetComponent<StandaloneInputModule>();
        menu->singleplayerButton = &ButtonUnder(menuScreen, "Play");
        menu->localMultiplayer = ButtonUnder(menuScreen, "Local2P").GetComponent<Button>();
        menu->onlineMultiplayer = ButtonUnder(menuScreen, "Online").GetComponent<Button>();
        menu->XBOXLive = ButtonUnder(menuScreen, "ConsoleAccount").GetComponent<Button>();
        menu->look = Under(*GameObject::Find("Piattaforma"), "Look");
        menu->startLook = GameObject::Find("StartLook");

        for (const char* name :
             {"Wiki", "Selection Menu Multiplayer", "OptionMenu", "Gameplay Menu", "TutorialImage"})
            Screen(name);
        // The guide's one control leaves it for the main menu, as the shipped scene binds it.
        Button& next = *ButtonUnder(*ScreenNamed("Wiki"), "Next").GetComponent<Button>();
        next.onClick.AddListener([] {
            ScreenNamed("MainMenu")->SetActive(true);
            ScreenNamed("Wiki")->SetActive(false);
        });

        MenuScreen::FindScreen("Money")->SetActive(false);

        GameObject& panel = Screen("LoadingMenu");
        loading = &panel.AddComponent<LoadMen>();
        loading->loadT = &LabelUnder(panel, "Percent");
        loading->loadI = &GameObject::Create("Bar", &panel.transform()).AddComponent<Image>();

        if (withSplash) {
            GameObject& splashObject = GameObject::Create("Splash");
            splash = &splashObject.AddComponent<LoadImage_NEW>();
            splash->singleplayer = menu->singleplayerButton;
            splash->multiplayer = &menu->localMultiplayer->gameObject();
            splash->xboxLive = &menu->XBOXLive->gameObject();
        }
    }

    /// The hub's start-up, then one frame.
    void StartHub() {
        OpenHub();
        world.Step(kDt);
    }
    /// Runs frames for that long of game time.
    void Run(float seconds) {
        const int frames = static_cast<int>(seconds / kDt + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step(kDt);
    }
    /// Runs frames until the active scene is another one (or a frame budget runs out).
    bool RunUntilScene(const std::string& scene, int frames = 200) {
        for (int i = 0; i < frames && SceneManager::ActiveSceneName() != scene; ++i) world.Step(kDt);
        return SceneManager::ActiveSceneName() == scene;
    }

    static GameObject* ScreenNamed(const std::string& name) { return MenuScreen::FindScreen(name); }
    static bool Shown(const GameObject* object) { return object != nullptr && object->activeSelf(); }

    static void WriteResume(int arena, int round) {
        GameSaveSystem::SaveGame(GameDataSave(arena, round, round * 2, 95.5f));
    }
    std::string GamePath() const { return (dataDir / "game.vx").string(); }

    /// The colour of a car's first paint slot as drawn.
    static Color BodyColourOf(GameObject& car) {
        GameObject* body = GarageMenuManager::BodyOf(car);
        Renderer* renderer = body != nullptr ? body->GetComponent<Renderer>() : nullptr;
        if (renderer == nullptr) return {};
        return renderer->GetMaterial(0)->GetColor("_MainColor");
    }

    LevelMenuManager* levels = nullptr;
    MainMenuManager* menu = nullptr;
    LoadMen* loading = nullptr;
    LoadImage_NEW* splash = nullptr;
};

}  // namespace launchtest
