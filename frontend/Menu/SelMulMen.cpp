/*
 * Runs a two-player menu hub, from choosing a car and a level to loading the race scene. Start
 * prepares the choices and player two's car, the navigation methods swap screens, and
 * MultiStartButton turns the choices into a scene load. Player one's car, and the work of readying
 * it for the race, come from the one-player hub, so a launch needs that hub to hold a car.
 */
#include "frontend/Menu/SelMulMen.h"

#include "frontend/Menu/GarageMultiplayerMenu.h"
#include "frontend/Menu/LevelMultiplayerMenu.h"
#include "frontend/Menu/LoadMen.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"

using namespace platform;

CARCOMBAT_COMPONENT(SelMulMen);

void SelMulMen::Reflect(Fields<SelMulMen>& f) {
    ReflectHub(f);
    f.method("Back", &SelMulMen::Back)
        .method("MultiGarage", &SelMulMen::MultiGarage)
        .method("MultiArena", &SelMulMen::MultiArena)
        .method("MultiStartButton", &SelMulMen::MultiStartButton);
}

void SelMulMen::Start() {
    selectedP2car = 0;
    selectedMPArena = 0;
    if (GameObject* cars = FindScreen("Garage Menu Multiplayer")) {
        cars->SetActive(true);
        cars->SetActive(false);
        // Read only after the switch on and off, since the screen's enabling is what provides the
        // car. Without the component P2car keeps its earlier value.
        if (auto* screen = cars->GetComponent<GarageMultiplayerMenu>()) P2car = screen->prev;
        Show(P2car, false);
    }
    if (GameObject* levels = FindScreen("Level Menu Multiplayer")) {
        levels->SetActive(true);
        levels->SetActive(false);
    }
    startScene = LevelScene(0, false);
}

void SelMulMen::Update() {
    if (!BackLatch(alreadyBack)) return;
    if (SelectionMenuManager* hub = SinglePlayerHub()) hub->alreadyBack = true;
    Back();
}

void SelMulMen::Back() {
    SwitchTo("Selection Menu");
}

void SelMulMen::MultiGarage() {
    GameObject* screen = FindScreen("Garage Menu Multiplayer");
    if (screen == nullptr) {
        SwitchTo("Garage Menu Multiplayer");
        return;
    }
    screen->SetActive(true);
    // Player one's showroom car is hidden here; PrepareRaceCar switches it on again at launch.
    if (SelectionMenuManager* hub = SinglePlayerHub()) Show(hub->car, false);
    gameObject().SetActive(false);
}

void SelMulMen::MultiArena() {
    SwitchTo("Level Menu Multiplayer");
}

void SelMulMen::MultiStartButton() {
    SelectionMenuManager* hub = SinglePlayerHub();
    auto* carScreen = FindScreenComponent<GarageMultiplayerMenu>("Garage Menu Multiplayer");
    const std::string scene = LevelScene(selectedMPArena, false);
    // Everything is checked before any screen or car changes, so a refused press leaves the hub
    // usable. An unfinished load_ also refuses, which stops a second press from starting another
    // load.
    if (hub == nullptr || !hub->car || carScreen == nullptr || scene.empty() || (load_ && !load_->isDone())) {
        LogError("two-player hub: nothing to launch");
        return;
    }
    gameObject().SetActive(false);
    carScreen->gameObject().SetActive(true);
    carScreen->gameObject().SetActive(false);
    GameObject* panel = FindScreen("LoadingMenu");
    if (panel != nullptr) panel->SetActive(true);
    // With no P2car the launch still goes ahead, carrying only player one's car.
    if (GameObject* car2 = P2car.Get()) CarryPlayerTwoCar(*car2, *hub->car);
    hub->PrepareRaceCar();
    startScene = scene;
    load_ = SceneManager::LoadSceneAsync(startScene);
    // The panel is optional: without it or its LoadMen the load runs all the same.
    if (LoadMen* loader = panel != nullptr ? panel->GetComponent<LoadMen>() : nullptr) loader->op = load_;
}
