/*
 * Lets player two browse cars, with the hub holding the result. Opening, browsing and leaving each
 * build a new car and hand it to both prev and hub.P2car, while selectedP2car changes only in
 * Confirm. Leaving hides player two's car and shows player one's again before this screen switches
 * itself off.
 */
#include "frontend/Menu/GarageMultiplayerMenu.h"

#include <stdexcept>
#include <string>

#include "cars/Driving/P2_TevosCarController.h"
#include "cars/PlayerScript/P2_Health.h"
#include "frontend/Menu/GarageMenuManager.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "frontend/Menu/TwoPlayerHub.h"
#include "platform/core/Log.h"

using namespace platform;

CARCOMBAT_COMPONENT(GarageMultiplayerMenu);
CARCOMBAT_COMPONENT(GarMulMen);

namespace {
// Half a unit along x from the place where player one's showroom car stands.
const Vector3 kPlayerTwoShowroomPosition{0.5f, 0.5f, 0.0f};
}  // namespace

void GarageMultiplayerMenu::Reflect(Fields<GarageMultiplayerMenu>& f) {
    ReflectCarScreen(f);
}

TwoPlayerHub& GarageMultiplayerMenu::Hub() {
    if (!SM) SM = FindScreenComponent<TwoPlayerHub>("Selection Menu Multiplayer");
    return *SM;
}

GameObject& GarageMultiplayerMenu::CreatePlayer(int select) {
    Hub();
    // Tested against the list itself, because nPrefabs, which Browse relies on, is a separate
    // number.
    if (select < 0 || static_cast<std::size_t>(select) >= Prefabs.size())
        throw std::out_of_range("player two's catalogue has no car " + std::to_string(select));
    GameObject& instance = GarageMenuManager::PlaceOnTurntable(
        Prefabs[static_cast<std::size_t>(select)], kPlayerTwoShowroomPosition, look.Get(), startLook.Get());
    // Player two's showroom car stands still and takes no damage; it keeps its template's look.
    if (auto* controller = instance.GetComponent<P2_TevosCarController>()) controller->SetEnabled(false);
    if (auto* health = instance.GetComponent<P2_Health>()) health->SetEnabled(false);
    return instance;
}

void GarageMultiplayerMenu::Start() {
    TwoPlayerHub& hub = Hub();
    current = hub.selectedP2car;
    selectedIndex = hub.selectedP2car;
}

void GarageMultiplayerMenu::OnEnable() {
    if (RepeatsBumpers()) StartBumperRepeat();
    TwoPlayerHub& hub = Hub();
    // Back does not reset current, so a car browsed but not confirmed is forgotten here.
    current = hub.selectedP2car;
    selectedIndex = hub.selectedP2car;
    if (GameObject* old = hub.P2car.Get()) Destroy(old);
    // prev normally names the car just destroyed through the hub; only a different one still has
    // to go.
    if (GameObject* shown = prev.Get(); shown != nullptr && shown != hub.P2car.Get()) Destroy(shown);
    prev = &CreatePlayer(selectedIndex);
    hub.P2car = prev;
    Show(checkMark, true);
    ShowConfirm();
}

void GarageMultiplayerMenu::Update() {
    if (!BackHeld()) return;
    // The latch is set before Back switches the hub on, so the hub finds it set while the button
    // is still held.
    Hub().alreadyBack = true;
    Back();
}

void GarageMultiplayerMenu::ShowConfirm() {
    Transform* confirm = transform().Find(ConfirmButtonName());
    Show(confirm != nullptr ? &confirm->gameObject() : nullptr, true);
}

void GarageMultiplayerMenu::Browse(int step) {
    if (nPrefabs <= 0) return;
    current = Wrap(current, step, nPrefabs);
    if (GameObject* shown = prev.Get()) Destroy(shown);
    prev = &CreatePlayer(current);
    // Browsing replaces the car the hub holds too, so no car is left behind on the turntable.
    Hub().P2car = prev;
    Show(checkMark, current == selectedIndex);
    ShowConfirm();
}

void GarageMultiplayerMenu::Left() {
    Browse(-1);
}

void GarageMultiplayerMenu::Right() {
    Browse(1);
}

void GarageMultiplayerMenu::Confirm() {
    // Must precede Back, which rebuilds the car selectedIndex names.
    selectedIndex = current;
    Hub().selectedP2car = current;
    Show(checkMark, true);
    Back();
}

void GarageMultiplayerMenu::Back() {
    TwoPlayerHub& hub = Hub();
    if (GameObject* shown = prev.Get()) Destroy(shown);
    prev = &CreatePlayer(selectedIndex);
    hub.gameObject().SetActive(true);
    hub.P2car = prev;
    // The car is hidden, not destroyed, because hub.P2car still refers to it.
    Show(prev, false);
    if (SelectionMenuManager* profile = FindScreenComponent<SelectionMenuManager>("Selection Menu"))
        Show(profile->car, true);
    StopBumperRepeat();
    gameObject().SetActive(false);
}
