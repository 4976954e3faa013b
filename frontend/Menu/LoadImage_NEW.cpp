#include "frontend/Menu/LoadImage_NEW.h"

#include <exception>

#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/MenuScreen.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "platform/core/Log.h"

using namespace platform;

CARCOMBAT_COMPONENT(LoadImage_NEW);

bool LoadImage_NEW::HasPlayerSave() {
    try {
        return SaveSystem::LoadPlayer().has_value();
    } catch (const std::exception& e) {
        // The hub's start-up keeps the damaged file aside and makes a new profile; the splash
        // treats it as the first run, so that new profile is given its first car.
        LogWarning(std::string("splash: the player save cannot be read, starting as a first run: ") +
                   e.what());
        return false;
    }
}

void LoadImage_NEW::Start() {
    SM = MenuScreen::FindScreenComponent<SelectionMenuManager>("Selection Menu");
    StartCoroutine(load(), "load");
}

void LoadImage_NEW::ShowEntries(bool shown) {
    MenuScreen::Show(singleplayer.Get(), shown);
    MenuScreen::Show(multiplayer.Get(), shown);
    MenuScreen::Show(xboxLive.Get(), shown);
}

Routine LoadImage_NEW::load() {
    SelectionMenuManager* hub = SM.Get();
    if (hub == nullptr) {
        LogError("splash: no hub on \"Canvas\"/\"Selection Menu\"; the menu cannot start");
        co_return;
    }
    GameObject& hubScreen = hub->gameObject();

    if (HasPlayerSave()) {
        hubScreen.SetActive(true);  // the hub's start-up runs here
        co_await Seconds(kWait);
        hubScreen.SetActive(false);
        MenuScreen::Show(MenuScreen::FindScreen("MainMenu"), true);
        MenuScreen::Show(MenuScreen::FindScreen("Money"), true);
        gameObject().SetActive(false);
        co_return;
    }

    LogInfo("NUOVO");
    MenuScreen::Show(MenuScreen::FindScreen("MainMenu"), false);
    MenuScreen::Show(MenuScreen::FindScreen("Wiki"), true);
    hubScreen.SetActive(true);  // a new profile is made and saved here
    // The hub's start-up gave the focus to its Start button, which the guide hides: the guide's
    // own control takes it, so pad A and Return work on it at once.
    MenuScreen::FocusFirstShown(MenuScreen::FindScreen("Wiki"));
    ShowEntries(false);
    co_await Seconds(kWait);

    LogInfo("Regala Auto 0 ai nuovi player!");
    if (SelectionMenuManager* profile = SM.Get(); profile != nullptr && !profile->OwnedCars.empty()) {
        profile->OwnedCars[0] = true;
        SaveSystem::SavePlayer(*profile);  // writes nothing unless the start-up made the profile
    } else {
        LogError("splash: the new profile has no car 0 to give");
    }
    hubScreen.SetActive(false);
    ShowEntries(true);
    gameObject().SetActive(false);
}
