/*
 * Runs the main menu screen: enabling it sets the focus, limits the entries on handhelds, reads
 * the save and places the showroom car. The play entries hand their own object to static openers,
 * which use no fields because the older menu calls them too. An opener switches screens first and
 * goes on to the cars or the save only when the switch succeeded.
 */
#include "frontend/Menu/MainMenuManager.h"

#include <exception>

#include "common/Names.h"
#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/GarageMenuManager.h"
#include "platform/core/Application.h"
#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/StandaloneInputModule.h"

using namespace platform;

CARCOMBAT_COMPONENT(MainMenuManager);

namespace {

void MakeNotInteractable(const Ref<Button>& button) {
    if (Button* b = button.Get()) b->SetInteractable(false);
}

void ForceActive(const Ref<StandaloneInputModule>& module) {
    if (StandaloneInputModule* m = module.Get()) m->forceModuleActive = true;
}

void SetKinematic(GameObject& car, bool kinematic) {
    if (Rigidbody* body = car.GetComponent<Rigidbody>()) body->isKinematic = kinematic;
}

}  // namespace

void MainMenuManager::Reflect(Fields<MainMenuManager>& f) {
    f.field("localMultiplayer", &MainMenuManager::localMultiplayer)
        .field("onlineMultiplayer", &MainMenuManager::onlineMultiplayer)
        .field("XBOXLive", &MainMenuManager::XBOXLive)
        .field("singleplayerButton", &MainMenuManager::singleplayerButton)
        .field("car", &MainMenuManager::car)
        .field("gar", &MainMenuManager::gar)
        .field("currentCar", &MainMenuManager::currentCar)
        .field("simMainMenu", &MainMenuManager::simMainMenu)
        .field("simGeneral", &MainMenuManager::simGeneral)
        .field("look", &MainMenuManager::look)
        .field("startLook", &MainMenuManager::startLook)
        .method("PlayGame", &MainMenuManager::PlayGame)
        .method("Play2PlayerGame", &MainMenuManager::Play2PlayerGame)
        .method("OptionMenu", &MainMenuManager::OptionMenu)
        .method("QuitGame", &MainMenuManager::QuitGame);
}

void MainMenuManager::OnEnable() {
    Focus(singleplayerButton.Get());
    if (Application::deviceType() == DeviceType::Handheld) {
        MakeNotInteractable(localMultiplayer);
        MakeNotInteractable(onlineMultiplayer);
        MakeNotInteractable(XBOXLive);
    }
    // The read catches standard exceptions itself, so a damaged save does not keep the placement
    // and the input modules below from running.
    ReadPlayerSave();
    PlaceShowroomCar();
    ForceActive(simMainMenu);
    ForceActive(simGeneral);
}

void MainMenuManager::PlaceShowroomCar() {
    GameObject* showroomCar = GameObject::FindWithTag(names::kPlayer);
    if (showroomCar == nullptr) {
        // The splash shows this screen only once the hub has built the car; without one there is
        // nothing to place.
        LogOnce(LogLevel::Warning, "main-menu-no-car", "main menu: no object tagged \"Player\" to place");
        return;
    }
    GameObject* turntable = GameObject::Find("Piattaforma");
    // Comes after the early return above, so no path leaves the body kinematic.
    SetKinematic(*showroomCar, true);
    if (turntable != nullptr) {
        showroomCar->transform().SetParent(&turntable->transform());
    } else {
        LogOnce(LogLevel::Warning, "main-menu-no-turntable", "main menu: no turntable \"Piattaforma\"");
    }
    // Runs with or without the turntable: a missing one only leaves the car under its present
    // parent.
    showroomCar->transform().SetPosition({0.0f, kShowroomHeight, 0.0f});
    // The facing depends on both points, so the car and then `look` must be in place before
    // LookAt. Without `startLook` the car faces `look` where it stands; without `look` it is not
    // turned.
    if (GameObject* target = look.Get()) {
        if (GameObject* from = startLook.Get()) target->transform().SetPosition(from->transform().position());
        showroomCar->transform().LookAt(target->transform());
    }
    // Set to false whatever it was before, so a body that came in kinematic leaves non-kinematic.
    SetKinematic(*showroomCar, false);
}

void MainMenuManager::ReadPlayerSave() {
    try {
        (void)SaveSystem::LoadPlayer();
    } catch (const std::exception& e) {
        LogOnce(LogLevel::Warning, "main-menu-save-unread",
                std::string("main menu: the player save cannot be read: ") + e.what());
    }
}

void MainMenuManager::OpenSinglePlayerHub(GameObject* from) {
    // A missing hub returns here, before the cars are destroyed, so the menu that stays on keeps
    // its showroom car.
    if (!Switch(FindScreen("Selection Menu"), from)) return;
    for (GameObject* playerCar : GameObject::FindGameObjectsWithTag(names::kPlayer)) Destroy(playerCar);
    ReadPlayerSave();
}

void MainMenuManager::OpenTwoPlayerHub(GameObject* from) {
    // No car is destroyed on this path; the older menu does that itself after the call.
    if (!Switch(FindScreen("Selection Menu Multiplayer"), from)) return;
    ReadPlayerSave();
}

void MainMenuManager::PlayGame() {
    OpenSinglePlayerHub(&gameObject());
}

void MainMenuManager::Play2PlayerGame() {
    OpenTwoPlayerHub(&gameObject());
}

void MainMenuManager::OptionMenu() {
    SwitchTo("OptionMenu");
}

void MainMenuManager::QuitGame() {
    LogInfo("Quit game but not in Editor!");
    Application::Quit();
}
