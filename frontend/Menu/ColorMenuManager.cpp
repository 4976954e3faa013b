/*
 * Previews palette colours on the car that the add-on shop is fitting, sells them, and stores the
 * confirmed one in the hub's profile. SetUp() takes the car and its index from the add-on shop,
 * and both the ownership entry and the paint slots are looked up by that index, so it has to come
 * first. Browse() moves `current` and repaints the car; Buy() ends in Confirm(), and Confirm()
 * ends in Back(), which settles the final colour, saves and switches screens. The deathmatch paint
 * works through the same `current`, `carIndex`, `car` and `matIndex`, so it overwrites what the
 * shop last held there.
 */
#include "frontend/Menu/ColorMenuManager.h"

#include <stdexcept>
#include <string>

#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/CustomizationMenuManager.h"
#include "frontend/Menu/GarageMenuManager.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "frontend/Menu/ShopCloseUp.h"
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"

using namespace platform;

CARCOMBAT_COMPONENT(ColorMenuManager);

namespace {

constexpr const char* kBodyColorProperty = "_MainColor";
constexpr const char* kBackChild = "Back";

/// The colour's entry of the car's ownership array, or an error naming the index.
std::vector<bool>::reference OwnedAt(std::vector<bool>& owned, int index) {
    // With 4 entries, indices 0 to 3 pass, while 4 or -1 throws.
    if (index < 0 || static_cast<std::size_t>(index) >= owned.size()) {
        throw std::out_of_range("the paint shop's car has no ownership entry for colour " +
                                std::to_string(index));
    }
    // A std::vector<bool> packs its bits, so this is a proxy object rather than a bool&. Assigning
    // through it changes the vector itself, which is how Buy() grants a colour; it must not be
    // kept across a resize of the vector.
    return owned[static_cast<std::size_t>(index)];
}

}  // namespace

void ColorMenuManager::Reflect(Fields<ColorMenuManager>& f) {
    // `Owned` is a view of the hub's data and not a value of its own, so it is published through a
    // getter that takes a snapshot.
    f.field("nMat", &ColorMenuManager::nMat)
        .field("colors", &ColorMenuManager::colors)
        .field("carIndex", &ColorMenuManager::carIndex)
        .field("matIndex", &ColorMenuManager::matIndex)
        .field("car", &ColorMenuManager::car)
        .field("current", &ColorMenuManager::current)
        .field("selected", &ColorMenuManager::selected)
        .field("checkMark", &ColorMenuManager::checkMark)
        .property("Owned", [](const ColorMenuManager& m) { return m.Owned.Snapshot(); })
        .field("Cost", &ColorMenuManager::Cost)
        .field("locked", &ColorMenuManager::locked)
        .field("buy", &ColorMenuManager::buy)
        .field("select", &ColorMenuManager::select)
        .field("SM", &ColorMenuManager::SM)
        .field("CM", &ColorMenuManager::CM)
        .field("piattaforma", &ColorMenuManager::piattaforma)
        .field("mainCamera", &ColorMenuManager::mainCamera)
        .method("enter", &ColorMenuManager::enter)
        .method("Buy", &ColorMenuManager::Buy)
        .method("Confirm", &ColorMenuManager::Confirm)
        .method("Back", &ColorMenuManager::Back);
    ReflectBrowsing(f);
}

const Color* ColorMenuManager::PaletteColor(int index) const {
    // The bound is the real length of `colors`, not `nMat`. If `nMat` were 5 with 4 colours,
    // browsing to entry 4 would give null here and a warning in Paint(), not a read past the end.
    // The pointer goes into the vector and dies when the vector is resized.
    if (index < 0 || index >= static_cast<int>(colors.size())) return nullptr;
    return &colors[static_cast<std::size_t>(index)];
}

// ---- the screens it works with -------------------------------------------------------------------

SelectionMenuManager& ColorMenuManager::Hub() {
    if (!SM) SM = FindScreenComponent<SelectionMenuManager>("Selection Menu");
    return *SM;  // throws MissingReferenceError without a hub
}

CustomizationMenuManager* ColorMenuManager::AddonShop() {
    // Null is a valid answer here, unlike for Hub(): BackOnB() and Back() test for it and go on
    // without the add-on shop.
    if (!CM) CM = FindScreenComponent<CustomizationMenuManager>("Customization Menu");
    return CM.Get();
}

GarageMenuManager* ColorMenuManager::Shop() {
    return FindScreenComponent<GarageMenuManager>("Garage Menu");
}

GameObject* ColorMenuManager::Child(const char* name) const {
    Transform* child = transform().Find(name);
    return child != nullptr ? &child->gameObject() : nullptr;
}

// ---- painting --------------------------------------------------------------------------------------

void ColorMenuManager::PaintCar(GameObject* target, const std::vector<int>& slots, const Color& colour) {
    if (target == nullptr) {
        LogOnce(LogLevel::Warning, "paint-no-car", "paint shop: there is no car to paint");
        return;
    }
    GameObject* body = GarageMenuManager::BodyOf(*target);
    Renderer* renderer = body != nullptr ? body->GetComponent<Renderer>() : nullptr;
    if (renderer == nullptr) {
        LogOnce(LogLevel::Warning, "paint-no-body|" + target->name(),
                "paint shop: " + target->name() + " has no body renderer to paint");
        return;
    }
    // An empty slot list paints nothing and logs nothing here. A slot without a material is
    // reported and skipped, so with slots 0 and 2 a missing 0 does not stop 2 from being painted.
    for (int slot : slots) {
        // The renderer's own instance of the slot: the template and the other cars keep theirs.
        if (MaterialRef material = renderer->GetMaterial(slot)) {
            material->SetColor(kBodyColorProperty, colour);
        } else {
            LogOnce(LogLevel::Warning, "paint-slot|" + target->name() + "|" + std::to_string(slot),
                    "paint shop: " + target->name() + " has no body material slot " + std::to_string(slot));
        }
    }
}

void ColorMenuManager::Paint(int index) {
    const Color* colour = PaletteColor(index);
    if (colour == nullptr) {
        LogOnce(LogLevel::Warning, "paint-no-colour|" + std::to_string(index),
                "paint shop: the palette has no colour " + std::to_string(index));
        return;
    }
    PaintCar(car.Get(), matIndex, *colour);
}

void ColorMenuManager::ReadPaintSlots(GarageMenuManager* shop) {
    // Cleared before the checks, so that each early return leaves an empty list. Slots kept from
    // the previous car would make PaintCar() colour the wrong materials of this one.
    matIndex.clear();
    if (shop == nullptr) {
        LogOnce(LogLevel::Warning, "paint-no-garage", "paint shop: no car shop to read the paint slots from");
        return;
    }
    if (carIndex < 0 || static_cast<std::size_t>(carIndex) >= shop->matIndex.size()) {
        LogOnce(LogLevel::Warning, "paint-no-slots|" + std::to_string(carIndex),
                "paint shop: the car shop names no paint slots for car " + std::to_string(carIndex));
        return;
    }
    matIndex = shop->matIndex[static_cast<std::size_t>(carIndex)].intArray;
}

// ---- set-up, enable and display -------------------------------------------------------------------

void ColorMenuManager::ShowSelectable() {
    Show(buy.Get(), false);
    Show(select.Get(), true);
    Focus(select.Get());
    Show(locked.Get(), false);
}

bool ColorMenuManager::BackOnB() {
    // True tells the caller that Back() has run, so it must not go on working as the open screen.
    // The add-on shop's latch is set before Back() switches that shop on: its Update() also leaves
    // on a held B, and without the latch one press would go back through both screens.
    if (!BackHeld()) return false;
    if (CustomizationMenuManager* addonShop = AddonShop()) addonShop->alreadyBack = true;
    Back();
    return true;
}

void ColorMenuManager::SetUp() {
    if (!piattaforma) piattaforma = shopview::FindTurntable();
    if (!mainCamera) mainCamera = shopview::FindMenuCamera();
    SelectionMenuManager& hub = Hub();
    CM = FindScreenComponent<CustomizationMenuManager>("Customization Menu");
    if (CustomizationMenuManager* addonShop = CM.Get()) {
        // Taken before the slots and the ownership entry are read, since both lookups below use
        // `carIndex`.
        carIndex = addonShop->carIndex;
        car = addonShop->car;
    } else {
        LogOnce(LogLevel::Warning, "paint-no-addon-shop", "paint shop: no add-on shop to take the car from");
    }
    ReadPaintSlots(Shop());
    Owned = ProfileEntry<bool>(hub, hub.OwnedColors, carIndex);
    ShowSelectable();
    Paint(current);
    Show(checkMark.Get(), true);
    // Last on purpose: Back() needs the car, its slots and its ownership entry bound, and it puts
    // the stored colour over the preview painted just above.
    BackOnB();
}

void ColorMenuManager::enter() {
    // Set before SetUp(), which previews `current`. Entry 0 belongs to every car, which fits
    // ShowSelectable() offering "Select" without testing ownership.
    current = 0;
    Focus(Child(kBackChild));
    SetUp();
}

void ColorMenuManager::Start() {
    SetUp();
}

void ColorMenuManager::OnEnable() {
    // A new visit: nothing is confirmed yet.
    confirmedThisVisit_ = false;
    // Back() leaves `current` equal to `selected`, so this keeps the index from the last visit as
    // the one Browse() compares for the check mark.
    selected = current;
    Show(checkMark.Get(), true);
    SelectionMenuManager& hub = Hub();
    // `carIndex` is still the one from the last set-up at this point. When the add-on shop opens
    // the screen, enter() follows and binds the entry again for the car being fitted.
    Owned = ProfileEntry<bool>(hub, hub.OwnedColors, carIndex);
    ShowSelectable();
    ReadPaintSlots(Shop());
    // Started before the test of B, because Back() cancels the repeat by name. In the other order
    // a repeat would be left pending on a screen that has just been left.
    StartBumperRepeat();
    BackOnB();
}

void ColorMenuManager::Update() {
    if (BackOnB()) return;
    shopview::HoldCloseUp(mainCamera.Get(), piattaforma.Get());
}

// ---- browsing, buying, confirming ------------------------------------------------------------------

void ColorMenuManager::Browse(int step) {
    // Wrap() divides by the count, so an empty palette has to stop here.
    if (nMat <= 0) return;
    // With 4 colours, stepping left from 0 gives ((0 - 1) % 4 + 4) % 4 = 3, and stepping right
    // from 3 gives 0.
    current = Wrap(current, step, nMat);
    if (OwnedAt(*Owned, current)) {
        Show(locked.Get(), false);
        Show(buy.Get(), false);
        Show(select.Get(), true);
        Focus(select.Get());
        Show(checkMark.Get(), current == selected);
    } else {
        Show(checkMark.Get(), false);
        Show(locked.Get(), true);
        ShowPrice(locked.Get(), Cost);
        // Credits equal to the price are enough: at a Cost of 10, 10 credits show "BUY" and 9 hide
        // it.
        const bool affordable = Hub().Money >= Cost;
        Show(buy.Get(), affordable);
        Show(select.Get(), false);
        if (affordable) {
            Focus(buy.Get());
        } else {
            // Neither "BUY" nor "Select" is shown in this case, so the focus cannot go to either
            // of them.
            KeepFocusOnShown(Below("Right"));
        }
    }
    // Colours the car does not own are previewed too; this touches the materials only, and Back()
    // paints the stored colour again.
    Paint(current);
}

void ColorMenuManager::Left() {
    Browse(-1);
}

void ColorMenuManager::Right() {
    Browse(1);
}

void ColorMenuManager::Buy() {
    SelectionMenuManager& hub = Hub();
    std::vector<bool>& owned = *Owned;
    // Ownership is written by this callback, straight into the profile's entry for the car. A
    // colour without an entry throws while the arguments of Spend() are evaluated, so Spend() is
    // not entered for a colour that could not be granted.
    const auto grant = [&] { OwnedAt(owned, current) = true; };
    // TooDear is the one result that stops here, with the display unchanged. Any other result goes
    // on to confirm the colour, so a purchase also ends the visit.
    if (hub.Spend(Cost, OwnedAt(owned, current), grant) == SelectionMenuManager::Purchase::TooDear) return;
    Show(locked.Get(), false);
    Show(buy.Get(), false);
    Show(select.Get(), true);
    Focus(select.Get());
    Confirm();
}

void ColorMenuManager::Confirm() {
    selected = current;
    // Both the index and this flag must be set before Back(), which ignores `selected` without the
    // flag.
    confirmedThisVisit_ = true;
    Show(checkMark.Get(), true);
    Back();
}

void ColorMenuManager::Back() {
    SelectionMenuManager& hub = Hub();
    // The stored colour changes only when the player confirmed one in this visit: `selected` is
    // one index for the whole shop and, left over from another car or another visit, would
    // repaint a car that was only looked at (and palette entry 0, which every car owns, would
    // replace its own body colour for good). A confirmed colour this car does not own (the index
    // belongs to another car) is not applied either.
    const std::vector<bool>* owned = Owned.Get();
    const bool ownsSelected = confirmedThisVisit_ && owned != nullptr && selected >= 0 &&
                              static_cast<std::size_t>(selected) < owned->size() &&
                              (*owned)[static_cast<std::size_t>(selected)] &&
                              PaletteColor(selected) != nullptr;
    // Checked before anything is stored, saved or switched, so a missing entry throws with the
    // shop still open and the profile unchanged.
    if (carIndex < 0 || static_cast<std::size_t>(carIndex) >= hub.activeColors.size()) {
        throw std::out_of_range("the profile has no colour for car " + std::to_string(carIndex));
    }
    Color& stored = hub.activeColors[static_cast<std::size_t>(carIndex)];
    if (ownsSelected) {
        stored = *PaletteColor(selected);
        // The car shop reads the hub's colour array; a shop bound to another one gets it too.
        if (GarageMenuManager* shop = Shop()) {
            if (std::vector<Color>* shopColors = shop->color.Get();
                shopColors != nullptr && shopColors != &hub.activeColors &&
                static_cast<std::size_t>(carIndex) < shopColors->size()) {
                (*shopColors)[static_cast<std::size_t>(carIndex)] = stored;
            }
        }
    }
    // Runs whether or not a colour was confirmed, because browsing has left a preview on the car.
    // After looking at entry 2 without confirming, the car wears colors[2] until this line
    // restores its stored colour.
    PaintCar(car.Get(), matIndex, stored);

    CustomizationMenuManager* addonShop = AddonShop();
    if (addonShop == nullptr) {
        // Saved all the same; the player stays here rather than on no screen at all.
        SaveSystem::SavePlayer(hub);
        LogOnce(LogLevel::Error, "paint-no-addon-shop-back",
                "paint shop: no \"Canvas\"/\"Customization Menu\" to go back to");
        return;
    }
    addonShop->gameObject().SetActive(true);
    SaveSystem::SavePlayer(hub);
    StopBumperRepeat();
    addonShop->selectButton();
    // Drops the browsed position: with entry 1 selected and entry 2 on display, `current` returns
    // to 1, which the next OnEnable() copies back into `selected`.
    current = selected;
    gameObject().SetActive(false);
}

// ---- the deathmatch paint --------------------------------------------------------------------------

void ColorMenuManager::PaintForDeathMatch(SelectionMenuManager* hub, GarageMenuManager* shop, int index,
                                          GameObject* target) {
    if (hub == nullptr) hub = &Hub();
    if (shop == nullptr) shop = Shop();
    current = 0;
    // Must precede ReadPaintSlots(), which looks the slots up by `carIndex`.
    carIndex = index;
    car = target;
    // The add-on shop's set-up takes its car from `prev`. It receives the hub's car even when the
    // car being painted is player two's.
    if (shop != nullptr) shop->prev = hub->car;
    ReadPaintSlots(shop);
    // The materials only: the profile keeps the car's own colour for the menu after the match.
    Paint(kDeathMatchColor);
}

// The add-on shop is not needed by the paint itself; the launches hand it over all the same.
void ColorMenuManager::ChangeColorForDeathMatch(CustomizationMenuManager* /*addonShop*/,
                                                SelectionMenuManager* hub, GarageMenuManager* shop) {
    // Resolved here already, because the hub's `currentCar` and `car` are read for the call below;
    // PaintForDeathMatch() would replace a null hub too late for that.
    if (hub == nullptr) hub = &Hub();
    PaintForDeathMatch(hub, shop, hub->currentCar, hub->car.Get());
}

void ColorMenuManager::ChangeColorForDeathMatchPlayer2(CustomizationMenuManager* /*addonShop*/,
                                                       SelectionMenuManager* hub, GarageMenuManager* shop,
                                                       int car2Current, GameObject* car2) {
    PaintForDeathMatch(hub, shop, car2Current, car2);
}
