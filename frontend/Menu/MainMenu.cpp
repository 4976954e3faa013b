/*
 * Sends the older menu's entries to the shared static openers, passing the screen found by name
 * instead of this component's own object.
 */
#include "frontend/Menu/MainMenu.h"

#include "common/Names.h"
#include "frontend/Menu/MainMenuManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"

using namespace platform;

CARCOMBAT_COMPONENT(MainMenu);

void MainMenu::PlayGame() {
    MainMenuManager::OpenSinglePlayerHub(FindScreen("MainMenu"));
}

void MainMenu::PlayMultiplayerGame() {
    GameObject* hub = FindScreen("Selection Menu Multiplayer");
    MainMenuManager::OpenTwoPlayerHub(FindScreen("MainMenu"));
    // Without the hub nothing was switched, so the cars stay.
    if (hub == nullptr) return;
    for (GameObject* playerCar : GameObject::FindGameObjectsWithTag(names::kPlayer)) Destroy(playerCar);
}

void MainMenu::QuitGame() {
    LogInfo("QUIT!");
    Application::Quit();
}
