/*
 * Fits and sells add-ons for the showroom car, switching the car's add-on objects on as previews
 * and keeping the real choice in the hub's profile. SetUp() takes the car and its index from the
 * car shop and binds `active`, `owned` and `cost` to the profile entries of that car; browsing,
 * buying and switching then work on those entries at `currentIndex`. Back() brings the objects in
 * line with the saved switches, saves and returns to the car shop. SetUp() runs on enable, on
 * start and again from selectButton(), so it has to give a full result each time.
 */
#include "frontend/Menu/CustomizationMenuManager.h"

#include <stdexcept>
#include <string>

#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/GarageMenuManager.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "frontend/Menu/ShopCloseUp.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

using namespace platform;

CARCOMBAT_COMPONENT(CustomizationMenuManager);

namespace {

constexpr const char* kAddChild = "ADD";
constexpr const char* kRemoveChild = "REMOVE";
constexpr const char* kBuyChild = "BUY";
constexpr const char* kLeftChild = "ButtonL";
constexpr const char* kRightChild = "ButtonR";
constexpr const char* kNameChild = "Name";
constexpr const char* kFluentBackChild = "FluentBack";
constexpr const char* kPaintChild = "Paint";

void SetInteractable(const Ref<Button>& button, bool interactable) {
    if (Button* b = button.Get()) b->SetInteractable(interactable);
}

GameObject* ObjectOf(const Ref<Button>& button) {
    Button* b = button.Get();
    return b != nullptr ? &b->gameObject() : nullptr;
}

/// The add-on's entry of one of the car's profile arrays, or an error naming what is missing.
template <class V>
auto At(V& values, int index, const char* what) -> decltype(values[0]) {
    // The return type follows values[0]: an int& for the prices, and a proxy for the packed bool
    // lists. That lets the same helper read an entry and assign to it. In a list of 3, index 3 or
    // -1 throws, with `what` naming the list.
    if (index < 0 || static_cast<std::size_t>(index) >= values.size()) {
        throw std::out_of_range(std::string("the add-on shop's car has no ") + what + " for add-on " +
                                std::to_string(index));
    }
    return values[static_cast<std::size_t>(index)];
}

}  // namespace

void CustomizationMenuManager::Reflect(Fields<CustomizationMenuManager>& f) {
    // `active`, `owned` and `cost` are views of the hub's data, so they are published as
    // snapshots. The coroutine has to be listed under its name because selectButton() starts it by
    // that name.
    f.field("carIndex", &CustomizationMenuManager::carIndex)
        .field("addonName", &CustomizationMenuManager::addonName)
        .field("car", &CustomizationMenuManager::car)
        .field("nAddOn", &CustomizationMenuManager::nAddOn)
        .field("addOns", &CustomizationMenuManager::addOns)
        .field("currentIndex", &CustomizationMenuManager::currentIndex)
        .property("active", [](const CustomizationMenuManager& m) { return m.active.Snapshot(); })
        .field("addB", &CustomizationMenuManager::addB)
        .field("remB", &CustomizationMenuManager::remB)
        .field("gar", &CustomizationMenuManager::gar)
        .field("alreadyBack", &CustomizationMenuManager::alreadyBack)
        .field("SM", &CustomizationMenuManager::SM)
        .field("lockIm", &CustomizationMenuManager::lockIm)
        .field("buy", &CustomizationMenuManager::buy)
        .property("owned", [](const CustomizationMenuManager& m) { return m.owned.Snapshot(); })
        .property("cost", [](const CustomizationMenuManager& m) { return m.cost.Snapshot(); })
        .field("piattaforma", &CustomizationMenuManager::piattaforma)
        .field("mainCamera", &CustomizationMenuManager::mainCamera)
        .field("oldPosition", &CustomizationMenuManager::oldPosition)
        .field("oldRotation", &CustomizationMenuManager::oldRotation)
        .method("Buy", &CustomizationMenuManager::Buy)
        .method("Add", &CustomizationMenuManager::Add)
        .method("Remove", &CustomizationMenuManager::Remove)
        .method("Color", &CustomizationMenuManager::Color)
        .method("Back", &CustomizationMenuManager::Back)
        .method("selectButton", &CustomizationMenuManager::selectButton)
        .method(kSelectButtonRoutine, &CustomizationMenuManager::SelectButton);
    ReflectBrowsing(f);
}

// ---- the screens it works with -------------------------------------------------------------------

SelectionMenuManager& CustomizationMenuManager::Hub() {
    if (!SM) SM = FindScreenComponent<SelectionMenuManager>("Selection Menu");
    return *SM;  // throws MissingReferenceError without a hub
}

GarageMenuManager& CustomizationMenuManager::Shop() {
    if (!gar) gar = FindScreenComponent<GarageMenuManager>("Garage Menu");
    return *gar;  // throws MissingReferenceError without a car shop
}

GameObject* CustomizationMenuManager::Child(const char* name) const {
    Transform* child = transform().Find(name);
    return child != nullptr ? &child->gameObject() : nullptr;
}

GameObject* CustomizationMenuManager::AddonObject(int index) const {
    // Null covers both an index outside the list and an entry whose object is gone, so callers
    // need a single test.
    if (index < 0 || static_cast<std::size_t>(index) >= addOns.size()) return nullptr;
    return addOns[static_cast<std::size_t>(index)].Get();
}

// ---- set-up and display ----------------------------------------------------------------------------

void CustomizationMenuManager::OnEnable() {
    // The repeat also runs for a car without add-ons; its steps then do nothing, because Browse()
    // returns while `nAddOn` is 0.
    StartBumperRepeat();
    SetUp();
}

void CustomizationMenuManager::Start() {
    SetUp();
}

void CustomizationMenuManager::SetUp() {
    buy = Child(kBuyChild);
    SM = FindScreenComponent<SelectionMenuManager>("Selection Menu");
    gar = FindScreenComponent<GarageMenuManager>("Garage Menu");
    GameObject* add = Child(kAddChild);
    GameObject* remove = Child(kRemoveChild);
    addB = add != nullptr ? add->GetComponent<Button>() : nullptr;
    remB = remove != nullptr ? remove->GetComponent<Button>() : nullptr;
    const char* const browsing[] = {kAddChild, kRemoveChild, kLeftChild, kRightChild, kNameChild};
    // Shown again on each set-up, since an earlier car without add-ons may have hidden them.
    // ShowAddonState() later hides "ADD" and "REMOVE" again when the add-on is still for sale.
    for (const char* name : browsing) Show(Child(name), true);

    if (!piattaforma) piattaforma = shopview::FindTurntable();
    if (!mainCamera) mainCamera = shopview::FindMenuCamera();

    SelectionMenuManager& hub = Hub();
    GarageMenuManager& shop = Shop();
    // `prev` is the car object and `current` its index, which selects the car's entries in the
    // profile lists below.
    car = shop.prev;
    carIndex = shop.current;

    GameObject* addons = car ? GarageMenuManager::AddonsOf(*car) : nullptr;
    // A car without an add-on holder and one whose holder is empty are treated alike, as is a
    // missing car.
    if (addons == nullptr || addons->children().empty()) {
        if (!car) {
            LogOnce(LogLevel::Warning, "addon-shop-no-car", "add-on shop: there is no showroom car to fit");
        }
        for (const char* name : browsing) Show(Child(name), false);
        // Without add-ons there is nothing to buy either: what the last car left shown goes too.
        Show(buy.Get(), false);
        Show(lockIm.Get(), false);
        // The pad still reaches the paint shop: the focus would otherwise stay on a hidden control.
        Focus(Child(kPaintChild));
        // This zero is what makes Browse(), Buy(), Add() and Remove() return at once and Back()
        // skip the switches. The views reset below would otherwise stay bound to the previous
        // car's entries.
        nAddOn = 0;
        addOns.clear();
        active = {};
        owned = {};
        cost = {};
        return;
    }

    active = ProfileEntry<bool>(hub, hub.actives, carIndex);
    owned = ProfileEntry<bool>(hub, hub.OwnedAddons, carIndex);
    cost = ProfileEntry<int>(hub, hub.AddCost, carIndex);
    // The count comes from the profile's switches, not from the objects on the car. With 3
    // switches and 2 objects, index 2 can still be browsed: Preview() logs a warning and the
    // ownership display is shown all the same.
    nAddOn = static_cast<int>(active->size());
    // Child k of the holder belongs to entry k of the profile lists, so the order of the children
    // on the car matters.
    addOns.clear();
    for (const auto& child : addons->children()) addOns.emplace_back(child.get());

    currentIndex = 0;
    Preview();
    ShowAddonState();
}

void CustomizationMenuManager::Preview() {
    GameObject* addon = AddonObject(currentIndex);
    if (addon == nullptr) {
        LogOnce(LogLevel::Warning, "addon-shop-missing|" + std::to_string(currentIndex),
                "add-on shop: the car has no add-on object " + std::to_string(currentIndex));
        return;
    }
    // Changes the object only. The saved switch stays as it was, which is what lets Browse() and
    // Back() undo the preview.
    addon->SetActive(true);
    if (Text* label = addonName.Get()) label->text = addon->name();
}

void CustomizationMenuManager::ShowAddonState() {
    GameObject* add = Child(kAddChild);
    GameObject* remove = Child(kRemoveChild);
    // Tested before ownership, so an add-on that is switched on is shown as removable whatever its
    // ownership entry says.
    if (At(*active, currentIndex, "switch")) {
        Show(add, true);
        Show(remove, true);
        SetInteractable(addB, false);
        SetInteractable(remB, true);
        Focus(ObjectOf(remB));
        Show(buy.Get(), false);
        Show(lockIm.Get(), false);
        return;
    }
    // Owned but switched off: "ADD" is enabled and focused before "REMOVE" is disabled, so the
    // focus does not rest on a disabled button.
    if (At(*owned, currentIndex, "ownership")) {
        Show(add, true);
        Show(remove, true);
        SetInteractable(addB, true);
        Focus(ObjectOf(addB));
        SetInteractable(remB, false);
        Show(buy.Get(), false);
        Show(lockIm.Get(), false);
        return;
    }
    // Reached only for an add-on that is neither switched on nor owned, so the price list needs an
    // entry only for those.
    const int price = At(*cost, currentIndex, "price");
    Show(add, false);
    Show(remove, false);
    Show(lockIm.Get(), true);
    ShowPrice(lockIm.Get(), price);
    // At a price of 10, 10 credits show "BUY" and 9 leave only the lock with its price.
    const bool affordable = Hub().Money >= price;
    Show(buy.Get(), affordable);
    if (affordable) {
        Focus(buy.Get());
    } else {
        KeepFocusOnShown(Below(kRightChild));
    }
}

// ---- browsing, buying, switching -------------------------------------------------------------------

void CustomizationMenuManager::Browse(int step) {
    if (nAddOn <= 0) return;
    // The add-on left behind goes back to its saved state.
    if (GameObject* addon = AddonObject(currentIndex)) addon->SetActive(At(*active, currentIndex, "switch"));
    // Moves on only after the step above has used the old index to restore the add-on left behind.
    // With 3 add-ons, a step right from 2 gives (3 % 3 + 3) % 3 = 0.
    currentIndex = Wrap(currentIndex, step, nAddOn);
    Preview();
    ShowAddonState();
}

void CustomizationMenuManager::Left() {
    Browse(-1);
}

void CustomizationMenuManager::Right() {
    Browse(1);
}

void CustomizationMenuManager::Buy() {
    if (nAddOn <= 0) return;
    SelectionMenuManager& hub = Hub();
    const bool alreadyOwned = At(*owned, currentIndex, "ownership");
    // An owned add-on costs 0, and its price entry is not even read.
    const int price = alreadyOwned ? 0 : At(*cost, currentIndex, "price");
    const auto grant = [&] { At(*owned, currentIndex, "ownership") = true; };
    // TooDear leaves the display as it was. The ownership itself is written by the callback handed
    // to Spend().
    if (hub.Spend(price, alreadyOwned, grant) == SelectionMenuManager::Purchase::TooDear) return;
    Show(Child(kAddChild), true);
    Show(Child(kRemoveChild), true);
    SetInteractable(addB, true);
    Focus(ObjectOf(addB));
    SetInteractable(remB, false);
    Show(buy.Get(), false);
    Show(lockIm.Get(), false);
    // Comes after the purchase because Add() returns at once for an add-on that is not owned. A
    // bought add-on is thus also switched on.
    Add();
}

void CustomizationMenuManager::Add() {
    if (nAddOn <= 0) return;
    // Only an owned add-on can be switched on; "ADD" is hidden on the others.
    if (!At(*owned, currentIndex, "ownership")) return;
    // Writes the profile's entry directly; the object is already visible from the preview. The
    // save file is not written here but in Back().
    At(*active, currentIndex, "switch") = true;
    SetInteractable(addB, false);
    SetInteractable(remB, true);
    Focus(ObjectOf(remB));
}

void CustomizationMenuManager::Remove() {
    if (nAddOn <= 0) return;
    // The object stays visible as a preview of the add-on. It disappears when Browse() or Back()
    // applies the switch.
    At(*active, currentIndex, "switch") = false;
    SetInteractable(addB, true);
    Focus(ObjectOf(addB));
    SetInteractable(remB, false);
}

// ---- leaving ---------------------------------------------------------------------------------------

void CustomizationMenuManager::Color() {
    // The paint shop returns here, so it is reached by its registered name rather than its class.
    GameObject* screen = FindScreen("Color Menu");
    Component* paint = nullptr;
    if (screen != nullptr) {
        // Finds the component by its type name and later calls it by message, so this file needs
        // no include of the paint shop's header.
        for (const auto& c : screen->components()) {
            if (c->TypeName() == "ColorMenuManager") {
                paint = c.get();
                break;
            }
        }
    }
    if (paint == nullptr) {
        LogOnce(LogLevel::Error, "addon-shop-no-paint",
                "add-on shop: no paint shop on \"Canvas\"/\"Color Menu\"");
        return;
    }
    // The paint shop's enable runs inside the switch, with the index it had; enter() then starts
    // it at entry 0. With B held the paint shop goes straight back from its enable or its set-up,
    // and this shop, switched on again by that return, stays.
    screen->SetActive(true);
    // Off again means that the paint shop went back during its enable. Sending "enter" now would
    // set up a screen that is already closed.
    if (!screen->activeSelf()) return;
    paint->SendMessage("enter");
    if (!screen->activeSelf()) return;
    // Cancelled only once the paint shop has stayed open. After an immediate return this shop is
    // still the open screen and needs its bumper repeat.
    StopBumperRepeat();
    gameObject().SetActive(false);
}

void CustomizationMenuManager::Back() {
    SelectionMenuManager& hub = Hub();
    // Without add-ons `active` is an empty view, so it must not be dereferenced.
    if (nAddOn > 0) {
        const std::vector<bool>& switched = *active;
        // Goes by the objects, not by `nAddOn`: with 3 objects and 2 switches, object 2 has no
        // entry and is switched off.
        for (int k = 0; k < static_cast<int>(addOns.size()); ++k) {
            if (GameObject* addon = AddonObject(k))
                addon->SetActive(k < static_cast<int>(switched.size()) &&
                                 switched[static_cast<std::size_t>(k)]);
        }
        // The car shop reads the hub's list, of which `active` is this car's entry; a shop bound to
        // some other list gets the choice written into it.
        if (std::vector<std::vector<bool>>* list = Shop().actives.Get()) {
            // The addresses are compared, not the contents: when the shop's entry is the very one
            // that `active` views, there is nothing to copy.
            if (carIndex >= 0 && static_cast<std::size_t>(carIndex) < list->size() &&
                &(*list)[static_cast<std::size_t>(carIndex)] != active.Get()) {
                (*list)[static_cast<std::size_t>(carIndex)] = switched;
            }
        }
    }
    GameObject* garage = FindScreen("Garage Menu");
    // Returns before the repeat is cancelled and the camera moved, so the shop stays usable when
    // there is no screen to go to.
    if (garage == nullptr) {
        // Saved all the same; the player stays here rather than on no screen at all.
        SaveSystem::SavePlayer(hub);
        LogOnce(LogLevel::Error, "addon-shop-no-garage",
                "add-on shop: no \"Canvas\"/\"Garage Menu\" to go back to");
        return;
    }
    garage->SetActive(true);
    SaveSystem::SavePlayer(hub);
    StopBumperRepeat();
    // Ends the close-up that Update() holds in each frame without B.
    shopview::RestoreCamera(mainCamera.Get(), oldPosition, oldRotation);
    gameObject().SetActive(false);
}

void CustomizationMenuManager::Update() {
    if (BackHeld()) {
        // While the latch is set, a B still held from leaving the paint shop does nothing. The car
        // shop's own latch is set before Back() opens that screen, so the same press is already
        // marked as used there.
        if (!alreadyBack) {
            Shop().alreadyBack = true;
            Back();
        }
        // Also keeps HoldCloseUp() from running after Back() has restored the camera.
        return;
    }
    // The first frame with B released clears the latch, and the next press leaves the shop.
    alreadyBack = false;
    shopview::HoldCloseUp(mainCamera.Get(), piattaforma.Get());
}

void CustomizationMenuManager::selectButton() {
    // Reads the car and its entries again and starts over at add-on 0, with the focus that its
    // state calls for.
    SetUp();
    StartCoroutine(kSelectButtonRoutine);
}

Routine CustomizationMenuManager::SelectButton() {
    // Waits one frame, so that "FluentBack" takes over the focus SetUp() has just given to a
    // control such as "REMOVE".
    co_await NextFrame{};
    Focus(Child(kFluentBackChild));
}
