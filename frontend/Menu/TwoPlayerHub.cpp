/*
 * Helpers for the two-player hubs: one turns a level index into a scene name, one readies player
 * two's car to outlive the menu scene, and one finds the one-player hub. They are static and keep
 * no state, working only on their arguments and on screens looked up at each call.
 */
#include "frontend/Menu/TwoPlayerHub.h"

#include "common/Names.h"
#include "frontend/Menu/CarRotation.h"
#include "frontend/Menu/LevelMultiplayerMenu.h"
#include "frontend/Menu/SelectionMenuManager.h"

using namespace platform;

namespace {
const Vector3 kOutOfTheWay{100.0f, 100.0f, 100.0f};
}  // namespace

std::string TwoPlayerHub::LevelScene(int index, bool deathMatch) {
    const auto* levels = FindScreenComponent<LevelMultiplayerMenu>("Level Menu Multiplayer");
    if (levels == nullptr) return {};
    std::string scene = levels->SceneOf(index);
    // An empty name goes back without the suffix, so callers can still recognise "no scene".
    if (scene.empty() || !deathMatch) return scene;
    return scene + names::kDeathMatchSuffix;
}

void TwoPlayerHub::CarryPlayerTwoCar(GameObject& car2, const GameObject& car1) {
    car2.SetActive(true);
    car2.transform().SetParent(nullptr);
    // Player one's car at (1, 0, 2) puts this one at (101, 100, 102), so the two do not overlap.
    car2.transform().SetPosition(car1.transform().position() + kOutOfTheWay);
    car2.transform().SetRotation(car1.transform().rotation());
    if (CarRotation* drag = car2.GetComponent<CarRotation>()) Destroy(drag);
    car2.DontDestroyOnLoad();
}

SelectionMenuManager* TwoPlayerHub::SinglePlayerHub() {
    return FindScreenComponent<SelectionMenuManager>("Selection Menu");
}
