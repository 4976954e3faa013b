/*
 * Swaps the car on the turntable as the player browses and writes the choice back to the hub.
 * Browse destroys the car in prev, lets CreatePlayer build the next one, then redraws check mark,
 * lock and buttons. current is the car on display and selectedIndex the confirmed one: they may
 * differ while browsing, and Confirm, Customize and Back bring them together again. CreatePlayer
 * reads the add-on choices that OnEnable fetches, but fetches the colours itself.
 */
#include "frontend/Menu/GarageMenuManager.h"

#include <stdexcept>
#include <string>

#include "cars/Driving/TevosCarController.h"
#include "cars/PlayerScript/Health.h"
#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/CarRotation.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "frontend/Menu/SelectionMultiplayerManager.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Selectable.h"

using namespace platform;

CARCOMBAT_COMPONENT(GarageMenuManager);

namespace {

const Vector3 kShowroomPosition{0.0f, 0.5f, 0.0f};
constexpr const char* kBodyColorProperty = "_MainColor";

/// The catalogue entry, or an error naming what the scene lacks.
template <class V>
typename std::vector<V>::const_reference Entry(const std::vector<V>& list, int index, const char* what) {
    // With three entries, index 2 is returned while 3 and -1 throw, so a list shorter than the
    // catalogue is reported by name instead of being read past its end.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        throw std::out_of_range(std::string("the car shop has no ") + what + " for car " +
                                std::to_string(index));
    }
    // For a vector of bool, const_reference is a plain bool, not a reference to an element; a
    // return type of const V& would refer to a temporary here.
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

void GarageMenuManager::Reflect(Fields<GarageMenuManager>& f) {
    f.field("nPrefabs", &GarageMenuManager::nPrefabs)
        .field("Prefabs", &GarageMenuManager::Prefabs)
        .field("CarControl", &GarageMenuManager::CarControl)
        .field("current", &GarageMenuManager::current)
        .field("selectedIndex", &GarageMenuManager::selectedIndex)
        .field("prev", &GarageMenuManager::prev)
        .field("startLook", &GarageMenuManager::startLook)
        .field("look", &GarageMenuManager::look)
        .field("checkMark", &GarageMenuManager::checkMark)
        .field("matIndex", &GarageMenuManager::matIndex)
        .field("SM", &GarageMenuManager::SM)
        .field("lockIm", &GarageMenuManager::lockIm)
        .field("buy", &GarageMenuManager::buy)
        .field("alreadyBack", &GarageMenuManager::alreadyBack)
        .field("comingFromMP", &GarageMenuManager::comingFromMP)
        .field("eventSystem", &GarageMenuManager::eventSystem)
        .method("Buy", &GarageMenuManager::Buy)
        .method("Confirm", &GarageMenuManager::Confirm)
        .method("Customize", &GarageMenuManager::Customize)
        .method("Back", &GarageMenuManager::Back);
    ReflectBrowsing(f);
}

// ---- the catalogue ---------------------------------------------------------------------------------

const GameObject& GarageMenuManager::PrototypeOf(int i) const {
    const TemplateRef& entry = Entry(Prefabs, i, "template");
    if (!entry || !entry->prototype)
        throw std::out_of_range("the car shop's template " + std::to_string(i) + " is empty");
    return *entry->prototype;
}

GameObject* GarageMenuManager::BodyOf(const GameObject& car) {
    Transform* body = car.transform().Find("Carrozzeria/Carrozzeria");
    return body != nullptr ? &body->gameObject() : nullptr;
}

GameObject* GarageMenuManager::AddonsOf(const GameObject& car) {
    Transform* addons = car.transform().Find("Carrozzeria/Addons");
    return addons != nullptr ? &addons->gameObject() : nullptr;
}

// Counts on the template, so no car has to be built; a template without "Addons" counts 0.
int GarageMenuManager::AddonCount(int i) const {
    const GameObject* addons = AddonsOf(PrototypeOf(i));
    return addons != nullptr ? static_cast<int>(addons->children().size()) : 0;
}

// The first listed slot decides: with slots {2, 0} the colour comes from slot 2. A missing body
// renderer throws here, whereas CreatePlayer leaves such a car unpainted.
Color GarageMenuManager::BodyColor(int i) const {
    const std::vector<int>& slots = Entry(matIndex, i, "paint slots").intArray;
    if (slots.empty())
        throw std::out_of_range("the car shop names no paint slot for car " + std::to_string(i));
    const GameObject* body = BodyOf(PrototypeOf(i));
    const Renderer* renderer = body != nullptr ? body->GetComponent<Renderer>() : nullptr;
    if (renderer == nullptr)
        throw MissingReferenceError("car " + std::to_string(i) + " has no body renderer");
    return renderer->DrawnMaterial(slots.front()).GetColor(kBodyColorProperty);
}

// ---- the showroom car ------------------------------------------------------------------------------

SelectionMenuManager& GarageMenuManager::Hub() {
    if (!SM) SM = FindScreenComponent<SelectionMenuManager>("Selection Menu");
    return *SM;
}

GameObject& GarageMenuManager::CreatePlayer(int select) {
    SelectionMenuManager& hub = Hub();
    // Fetched at each build, so painting does not depend on Start having run.
    color = ProfileArray(hub, hub.activeColors);
    GameObject& instance =
        PlaceOnTurntable(Entry(Prefabs, select, "template"), kShowroomPosition, look.Get(), startLook.Get());

    const Color paint = Entry(*color, select, "paint colour");
    if (GameObject* body = BodyOf(instance)) {
        if (Renderer* renderer = body->GetComponent<Renderer>()) {
            // Slots {0, 2} both take the same colour. A slot without a material is logged and
            // passed over, and the remaining slots are still painted.
            for (int slot : Entry(matIndex, select, "paint slots").intArray) {
                if (MaterialRef material = renderer->GetMaterial(slot)) {
                    material->SetColor(kBodyColorProperty, paint);
                } else {
                    // The key joins car and slot, for example "showroom-slot|3|1", so a warning
                    // for one pair is kept apart from that of another car or slot.
                    LogOnce(LogLevel::Warning,
                            "showroom-slot|" + std::to_string(select) + "|" + std::to_string(slot),
                            "showroom: car " + std::to_string(select) + " has no body material slot " +
                                std::to_string(slot));
                }
            }
        }
    }
    // The showroom car stands still and takes no damage.
    if (auto* controller = instance.GetComponent<TevosCarController>()) {
        controller->Control = CarControl;
        controller->SetEnabled(false);
    }
    if (auto* health = instance.GetComponent<Health>()) health->SetEnabled(false);

    if (GameObject* addons = AddonsOf(instance)) {
        const std::vector<bool>& shown = Entry(*actives, select, "add-on choices");
        const auto& children = addons->children();
        // The saved choices may be shorter than the child list: with choices {true} and three
        // add-ons, the first is shown and the other two are switched off.
        for (std::size_t k = 0; k < children.size(); ++k)
            children[k]->SetActive(k < shown.size() && shown[k]);
    }
    return instance;
}

GameObject& GarageMenuManager::PlaceOnTurntable(const TemplateRef& carTemplate, const Vector3& position,
                                                GameObject* look, GameObject* startLook) {
    // Both objects are checked before anything is moved or created, so this error leaves the
    // showroom as it was.
    if (look == nullptr || startLook == nullptr)
        throw MissingReferenceError("the showroom needs \"Piattaforma\"/\"Look\" and \"StartLook\"");
    // This move has to come before LookAt below, which turns the new car towards the position look
    // has at that moment.
    look->transform().SetPosition(startLook->transform().position());
    GameObject* turntable = GameObject::Find("Piattaforma");
    if (turntable == nullptr) throw MissingReferenceError("the showroom needs the turntable \"Piattaforma\"");
    GameObject& instance = Instantiate(carTemplate, position, math::kIdentity, &turntable->transform());
    instance.AddComponent<CarRotation>();
    instance.transform().LookAt(look->transform());
    return instance;
}

// ---- the screen ------------------------------------------------------------------------------------

GameObject* GarageMenuManager::Child(const char* name) const {
    Transform* child = transform().Find(name);
    return child != nullptr ? &child->gameObject() : nullptr;
}

void GarageMenuManager::OnEnable() {
    StartBumperRepeat();
    SelectionMenuManager& hub = Hub();
    buy = Child("BUY");
    actives = ProfileArray(hub, hub.actives);
    ShowCheckMark();
    // Opening the shop does not ask for the focus on "CONFIRM" or "BUY"; a browse step does.
    ShowCarState(false);
}

void GarageMenuManager::Start() {
    SelectionMenuManager& hub = Hub();
    current = hub.currentCar;
    selectedIndex = hub.currentCar;
    // Takes over the car the hub already has on the turntable, so that the first browse step
    // destroys it instead of adding a second one beside it.
    prev = hub.car;
    color = ProfileArray(hub, hub.activeColors);
    eventSystem = GetComponent<EventSystem>();
}

void GarageMenuManager::Update() {
    // Replaces the cached hub every frame; Hub() itself searches only while SM is empty.
    SM = FindScreenComponent<SelectionMenuManager>("Selection Menu");
    if (BackLatch(alreadyBack)) Back();
}

void GarageMenuManager::ShowCheckMark() {
    Show(checkMark.Get(), current == selectedIndex);
}

// Leads to one of three displays: an owned car shows "CONFIRM" and "CUSTOMIZE", a locked car
// within the credits shows lock, price and "BUY", and a locked car that is too dear shows lock and
// price alone.
void GarageMenuManager::ShowCarState(bool moveFocus) {
    SelectionMenuManager& hub = Hub();
    GameObject* confirm = Child("CONFIRM");
    GameObject* customize = Child("CUSTOMIZE");
    if (Entry(hub.OwnedCars, current, "ownership")) {
        Show(lockIm.Get(), false);
        Show(confirm, true);
        Show(customize, true);
        Show(buy.Get(), false);
        if (moveFocus) Focus(confirm);
        return;
    }
    const int price = Entry(hub.CarCost, current, "price");
    Show(lockIm.Get(), true);
    ShowPrice(lockIm.Get(), price);
    Show(confirm, false);
    Show(customize, false);
    // Credits equal to the price are enough: 500 credits show "BUY" for a price of 500, 499 do
    // not.
    const bool affordable = hub.Money >= price;
    Show(buy.Get(), affordable);
    if (moveFocus && affordable) {
        Focus(buy.Get());
    } else {
        // "BUY" is hidden for a car that is too dear and so cannot take the focus; a call that
        // asked for no focus move also ends up here.
        KeepFocusOnShown(Below("Right"));
    }
}

void GarageMenuManager::Browse(int step) {
    const int count = nPrefabs;
    // With an empty catalogue the car on the turntable stays, and Wrap is not given a count of 0.
    if (count <= 0) return;
    current = Wrap(current, step, count);
    if (GameObject* shown = prev.Get()) Destroy(shown);
    prev = &CreatePlayer(current);
    ShowCheckMark();
    ShowCarState(true);
}

void GarageMenuManager::Left() {
    Browse(-1);
}

void GarageMenuManager::Right() {
    Browse(1);
}

void GarageMenuManager::Buy() {
    SelectionMenuManager& hub = Hub();
    const bool owned = Entry(hub.OwnedCars, current, "ownership");
    // An owned car counts as price 0 and its price entry is not read.
    const int price = owned ? 0 : Entry(hub.CarCost, current, "price");
    // The unchecked index is in range, because Entry above has already thrown for a current
    // outside OwnedCars. Ownership is passed as a callback since Spend settles whether the
    // purchase goes through.
    const auto grant = [&] { hub.OwnedCars[static_cast<std::size_t>(current)] = true; };
    if (hub.Spend(price, owned, grant) == SelectionMenuManager::Purchase::TooDear) return;
    Show(lockIm.Get(), false);
    Show(Child("CONFIRM"), true);
    Show(Child("CUSTOMIZE"), true);
    Show(buy.Get(), false);
    // Also makes the bought car the current one, so a purchase needs no separate Confirm.
    Customize();
}

// The indices are set before the other steps because SavePlayer receives the hub with the new
// currentCar, and Back rebuilds whichever car selectedIndex names.
void GarageMenuManager::Confirm() {
    SelectionMenuManager& hub = Hub();
    selectedIndex = current;
    hub.currentCar = current;
    SaveSystem::SavePlayer(hub);
    Show(checkMark.Get(), true);
    StopBumperRepeat();
    if (!hub.tutorial) {
        Back();
        return;
    }
    // The tutorial keeps the player here and leads on to the add-on shop's button: restarting the
    // shop's event system selects its first control, so that becomes "CUSTOMIZE" first.
    RestartNavigation(eventSystem.Get(), Child("CUSTOMIZE"));
}

// The car on display stays on the turntable: current and selectedIndex now agree, so unlike in
// Back there is nothing to rebuild.
void GarageMenuManager::Customize() {
    SelectionMenuManager& hub = Hub();
    selectedIndex = current;
    hub.currentCar = current;
    SaveSystem::SavePlayer(hub);
    Show(checkMark.Get(), true);
    LeaveTo("Customization Menu");
}

// Drops an unconfirmed choice: with car 2 confirmed and car 5 on display, car 5 is destroyed, car
// 2 is built and current returns to 2. The rebuild happens even when both are the same car.
void GarageMenuManager::Back() {
    SelectionMenuManager& hub = Hub();
    if (GameObject* shown = prev.Get()) Destroy(shown);
    prev = &CreatePlayer(selectedIndex);
    current = selectedIndex;
    // Browse changes prev alone; here the hub receives the car that replaced its own.
    hub.car = prev;
    // Opened for player one from the two-player setup: back there, with that hub's latch set.
    auto* twoPlayerHub = FindScreenComponent<SelectionMultiplayerManager>("Selection Menu Multiplayer");
    if (twoPlayerHub != nullptr && twoPlayerHub->multiplayerStandby) {
        // The standby flag and the latch change only when LeaveTo succeeds, so a failed change of
        // screen leaves the two-player hub still waiting for player one's car.
        if (LeaveTo(&twoPlayerHub->gameObject())) {
            twoPlayerHub->multiplayerStandby = false;
            twoPlayerHub->alreadyBack = true;
        }
        return;
    }
    if (LeaveTo(FindScreen("Selection Menu"))) hub.alreadyBack = true;
}
