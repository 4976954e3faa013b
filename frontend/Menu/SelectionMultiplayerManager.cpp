/*
 * Drives the two-player hub by switching between it and its sub-screens: each opener turns its
 * target on, hands over a choice and then switches the hub off. The choices are split between
 * objects: the mode sits in this hub, the launch level is read from the level screen, and player
 * one's car belongs to the one-player hub. The launch therefore gathers them afresh, and refuses
 * before changing anything if a piece is missing. Start must have run before the launch, because
 * the paint shop and the loading panel are looked up nowhere else here.
 */
#include "frontend/Menu/SelectionMultiplayerManager.h"

#include "common/Names.h"
#include "frontend/Menu/ColorMenuManager.h"
#include "frontend/Menu/CustomizationMenuManager.h"
#include "frontend/Menu/GarageMenuManager.h"
#include "frontend/Menu/GarageMultiplayerMenu.h"
#include "frontend/Menu/LevelMultiplayerMenu.h"
#include "frontend/Menu/LoadMen.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"

using namespace platform;

CARCOMBAT_COMPONENT(SelectionMultiplayerManager);

// The quoted names are the contract for access by name, so a member may be renamed in C++ only if
// its string stays the same.
void SelectionMultiplayerManager::Reflect(Fields<SelectionMultiplayerManager>& f) {
    ReflectHub(f);
    f.field("GMM", &SelectionMultiplayerManager::GMM)
        .field("currentGameMode", &SelectionMultiplayerManager::currentGameMode)
        .field("GM", &SelectionMultiplayerManager::GM)
        .field("cmm", &SelectionMultiplayerManager::cmm)
        .field("SM", &SelectionMultiplayerManager::SM)
        .field("CM", &SelectionMultiplayerManager::CM)
        .field("currentLevel", &SelectionMultiplayerManager::currentLevel)
        .field("multiplayerStandby", &SelectionMultiplayerManager::multiplayerStandby)
        .field("loadingScreen", &SelectionMultiplayerManager::loadingScreen)
        .field("ranks", &SelectionMultiplayerManager::ranks)
        .field("ranksDM", &SelectionMultiplayerManager::ranksDM)
        .method("Back", &SelectionMultiplayerManager::Back)
        .method("SingleGarage", &SelectionMultiplayerManager::SingleGarage)
        .method("MultiGarage", &SelectionMultiplayerManager::MultiGarage)
        .method("MultiArena", &SelectionMultiplayerManager::MultiArena)
        .method("MultiGameplay", &SelectionMultiplayerManager::MultiGameplay)
        .method("MultiDMRanks", &SelectionMultiplayerManager::MultiDMRanks)
        .method("MultiStartButton", &SelectionMultiplayerManager::MultiStartButton);
}

// The look-ups replace whatever these references held before. `ranks`, `ranksDM` and `P2car` are
// not looked up here and keep their values.
void SelectionMultiplayerManager::Start() {
    GM = FindScreenComponent<GarageMenuManager>("Garage Menu");
    SM = FindScreenComponent<SelectionMenuManager>("Selection Menu");
    cmm = FindScreenComponent<ColorMenuManager>("Color Menu");
    CM = FindScreenComponent<CustomizationMenuManager>("Customization Menu");
    GMM = FindScreenComponent<GarageMultiplayerMenu>("Garage Menu Multiplayer");
    loadingScreen = FindScreen("LoadingMenu");
    currentGameMode = names::kSurvival;
    multiplayerStandby = false;
    selectedP2car = 0;
    selectedMPArena = 0;
    currentLevel = 0;
}

void SelectionMultiplayerManager::Update() {
    // The latch is set before Back() runs, so it already holds when the screens change.
    if (BackLatch(alreadyBack)) {
        alreadyBack = true;
        Back();
    }
    ShowRankButtons();
}

// A mode other than the two known ones leaves both entries as they were.
void SelectionMultiplayerManager::ShowRankButtons() {
    if (currentGameMode == names::kSurvival) {
        Show(ranks, true);
        Show(ranksDM, false);
    } else if (currentGameMode == names::kDeathMatch) {
        Show(ranks, false);
        Show(ranksDM, true);
    }
}

// Null both when there is no one-player hub and when that hub has no car, so callers must accept
// null.
GameObject* SelectionMultiplayerManager::PlayerOneCar() const {
    const SelectionMenuManager* hub = SM ? SM.Get() : SinglePlayerHub();
    return hub != nullptr ? hub->car.Get() : nullptr;
}

// When the main menu cannot be opened, the hub stays and player one's car is left as it was.
void SelectionMultiplayerManager::Back() {
    if (!SwitchTo("MainMenu")) return;
    Show(PlayerOneCar(), true);
}

void SelectionMultiplayerManager::SingleGarage() {
    GarageMenuManager* shop = GM ? GM.Get() : FindScreenComponent<GarageMenuManager>("Garage Menu");
    SelectionMenuManager* hub = SM ? SM.Get() : SinglePlayerHub();
    // The shop works on the one-player hub's car and profile, so a hub that merely exists is not
    // enough.
    if (shop == nullptr || hub == nullptr || !hub->profileReady()) {
        LogOnce(LogLevel::Warning, "mp-hub-garage-early",
                "two-player hub: the car shop opens only once the profile is ready");
        return;
    }
    // The shop browses from the car on the turntable, as when the one-player hub opens it.
    shop->prev = hub->car;
    Show(hub->car, true);
    // Set ahead of the switch so that code run by the shop's opening already sees it. A failed
    // switch takes it back, otherwise the flag would claim a visit that never began.
    multiplayerStandby = true;
    if (!SwitchTo(&shop->gameObject())) multiplayerStandby = false;
}

void SelectionMultiplayerManager::MultiGarage() {
    GameObject* screen = FindScreen("Garage Menu Multiplayer");
    if (screen == nullptr) {
        SwitchTo("Garage Menu Multiplayer");  // logs the missing screen; the hub stays
        return;
    }
    screen->SetActive(true);
    Show(PlayerOneCar(), false);
    gameObject().SetActive(false);
}

void SelectionMultiplayerManager::MultiArena() {
    auto* levels = FindScreenComponent<LevelMultiplayerMenu>("Level Menu Multiplayer");
    if (levels == nullptr) {
        SwitchTo("Level Menu Multiplayer");
        return;
    }
    levels->gameObject().SetActive(true);
    // Written after the screen is switched on, so the confirmed level has the last word over
    // anything its enabling does to `current`.
    levels->current = selectedMPArena;
    gameObject().SetActive(false);
}

void SelectionMultiplayerManager::MultiGameplay() {
    GameObject* screen = FindScreen("Gameplay Menu Multiplayer");
    if (screen == nullptr) {
        SwitchTo("Gameplay Menu Multiplayer");
        return;
    }
    screen->SetActive(true);
    // A failed write only warns: the screen still opens, showing whatever mode it already had.
    if (!WriteScreenField(*screen, "currentGameMode", Value(currentGameMode))) {
        LogOnce(LogLevel::Warning, "mp-hub-mode-screen",
                "two-player hub: the game-mode screen has no currentGameMode to set");
    }
    gameObject().SetActive(false);
}

void SelectionMultiplayerManager::MultiDMRanks() {
    GameObject* screen = FindScreen("DMRankings");
    if (screen == nullptr) {
        SwitchTo("DMRankings");
        return;
    }
    screen->SetActive(true);
    if (!WriteScreenField(*screen, "comingFromMP", Value(true))) {
        LogOnce(LogLevel::Warning, "mp-hub-rank-screen",
                "two-player hub: the rank screen has no comingFromMP");
    }
    gameObject().SetActive(false);
}

// The level comes from the level screen's `current`, not from `selectedMPArena`. For example,
// "DeathMatch" with `current` 2 asks for LevelScene(2, true), while "Survival" with no level
// screen asks for LevelScene(0, false).
std::string SelectionMultiplayerManager::LaunchScene() const {
    const bool deathMatch = currentGameMode == names::kDeathMatch;
    if (!deathMatch && currentGameMode != names::kSurvival) return startScene;
    const auto* levels = FindScreenComponent<LevelMultiplayerMenu>("Level Menu Multiplayer");
    return LevelScene(levels != nullptr ? levels->current : 0, deathMatch);
}

void SelectionMultiplayerManager::MultiStartButton() {
    SelectionMenuManager* hub = SM ? SM.Get() : SinglePlayerHub();
    GarageMultiplayerMenu* carScreen =
        GMM ? GMM.Get() : FindScreenComponent<GarageMultiplayerMenu>("Garage Menu Multiplayer");
    // Worked out before any car or screen is touched, so an empty result ends the launch with the
    // hub unchanged.
    const std::string scene = LaunchScene();
    if (hub == nullptr || !hub->car || carScreen == nullptr || scene.empty()) {
        LogError(
            "two-player hub: the launch needs player one's car, player two's car screen and a level scene; "
            "nothing is launched");
        return;
    }

    // Player two's car rebuilt from the choice by the car screen's enable.
    carScreen->gameObject().SetActive(true);
    // Switched off again at once: only the effect of enabling it is wanted.
    carScreen->gameObject().SetActive(false);
    GameObject* car1 = hub->car.Get();
    // Read only after the rebuild above, since a pointer taken earlier could name the car that was
    // replaced.
    GameObject* car2 = P2car.Get();
    if (car2 == nullptr) {
        LogError("two-player hub: player two's car could not be built; nothing is launched");
        return;
    }

    const auto* levels = FindScreenComponent<LevelMultiplayerMenu>("Level Menu Multiplayer");
    if (currentGameMode == names::kDeathMatch) {
        if (ColorMenuManager* paint = cmm.Get()) {
            paint->gameObject().SetActive(true);
            paint->ChangeColorForDeathMatch(CM.Get(), hub, GM.Get());
            paint->gameObject().SetActive(false);
            // Player two's paint needs the car index and the car itself passed in, whereas player
            // one's is reached through the hub.
            paint->ChangeColorForDeathMatchPlayer2(CM.Get(), hub, GM.Get(), carScreen->current, car2);
        } else {
            LogOnce(LogLevel::Warning, "mp-hub-no-paint",
                    "two-player hub: no paint shop (cmm) for the deathmatch colour");
        }
        currentLevel = levels->current;
        startScene = scene;
    } else if (currentGameMode == names::kSurvival) {
        currentLevel = levels->current;
        startScene = scene;
        LogInfo("two-player launch: " + startScene);
    }

    if (GameObject* panel = loadingScreen.Get()) panel->SetActive(true);
    // Player one's car is the reference for where this one goes, so this comes before
    // PrepareRaceCar takes that car off the turntable.
    CarryPlayerTwoCar(*car2, *car1);
    hub->PrepareRaceCar();
    if (LoadMen* loader = loadingScreen ? loadingScreen->GetComponent<LoadMen>() : nullptr) {
        // `startScene` equals `scene` in every mode here: the two known modes stored it above, and
        // for any other mode LaunchScene returned `startScene` itself.
        loader->LoadLevel(startScene);
    } else {
        LogError("two-player hub: no loading panel \"Canvas\"/\"LoadingMenu\"; loading \"" + startScene +
                 "\" directly");
        // Also reached when the panel exists but carries no LoadMen; the match then loads without
        // the panel's help.
        SceneManager::LoadSceneAsync(startScene);
    }
    // Last, once the load has been requested, so the hub's Update no longer answers the back
    // button while the scene loads.
    gameObject().SetActive(false);
}
