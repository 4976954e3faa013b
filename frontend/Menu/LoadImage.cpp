/*
 * Runs one coroutine that keeps the hub screen on for `kWait` seconds so that its start-up can
 * work, then puts the main menu in its place, with the extra screens depending on the save and the
 * hub's flag.
 */
#include "frontend/Menu/LoadImage.h"

#include "frontend/Menu/LoadImage_NEW.h"
#include "frontend/Menu/MenuScreen.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace platform;

CARCOMBAT_COMPONENT(LoadImage);

void LoadImage::Start() {
    StartCoroutine(load(), "load");
}

Routine LoadImage::load() {
    GameObject* hubScreen = MenuScreen::FindScreen("Selection Menu");
    if (hubScreen == nullptr) {
        LogError("splash: no hub \"Canvas\"/\"Selection Menu\"; the menu cannot start");
        // Ends before the last line, so the splash stays on screen.
        co_return;
    }
    // Asked before the hub's start-up, which writes a save on every run.
    const bool saved = LoadImage_NEW::HasPlayerSave();
    hubScreen->SetActive(true);
    co_await Seconds(kWait);

    hubScreen->SetActive(false);
    MenuScreen::Show(MenuScreen::FindScreen("MainMenu"), true);
    bool tutorial = true;
    if (saved) {
        MenuScreen::Show(MenuScreen::FindScreen("Money"), true);
        const auto* hub = hubScreen->GetComponent<SelectionMenuManager>();
        // A hub object without its component also gets the tutorial.
        tutorial = hub == nullptr || !hub->tutorial;
    }
    if (tutorial) MenuScreen::Show(MenuScreen::FindScreen("TutorialImage"), true);
    gameObject().SetActive(false);
}
