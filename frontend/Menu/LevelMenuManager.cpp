/*
 * Drives the level screen around two indexes: `current`, the level on display, and `selIndex`, the
 * confirmed one. Left() and Right() go through Browse(), which moves `current` and then redraws
 * the picture, check mark and lock state. The lock state is read from the hub's own lists, so
 * BindProfile() has to run before ShowLevelState(). Buy() changes ownership through the hub's
 * Spend(), while Confirm() stores the index in the hub, saves, and leaves through Back(), which
 * turns `selIndex` into the hub's scene name.
 */
#include "frontend/Menu/LevelMenuManager.h"

#include <array>
#include <stdexcept>

#include "common/Names.h"
#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "platform/core/Log.h"

using namespace platform;

CARCOMBAT_COMPONENT(LevelMenuManager);

namespace {

constexpr std::array<const char*, 5> kMapLabels = {"DESERT", "CITY", "ROUNDABOUT", "OVAL TRACK", "ARTIC"};

std::string At(const std::vector<std::string>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return list[static_cast<std::size_t>(index)];
}

/// The entry of a per-level list, or an error naming what the scene lacks.
template <class List>
auto Entry(List& list, int index, const char* what) -> decltype(list[0]) {
    // The return type follows list[0]: a real reference for a list of int, but a proxy object for
    // std::vector<bool>, whose packed bits no bool& could bind to.
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) {
        throw std::out_of_range(std::string("the level selection has no ") + what + " for level " +
                                std::to_string(index));
    }
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

void LevelMenuManager::Reflect(Fields<LevelMenuManager>& f) {
    f.field("nArenas", &LevelMenuManager::nArenas)
        .field("Images", &LevelMenuManager::Images)
        .field("Scenes", &LevelMenuManager::Scenes)
        .field("Box", &LevelMenuManager::Box)
        .field("checkMark", &LevelMenuManager::checkMark)
        .field("current", &LevelMenuManager::current)
        .field("selIndex", &LevelMenuManager::selIndex)
        .field("SM", &LevelMenuManager::SM)
        .field("names", &LevelMenuManager::names)
        .field("lockIm", &LevelMenuManager::lockIm)
        .field("buy", &LevelMenuManager::buy)
        .field("select", &LevelMenuManager::select)
        .field("mapName", &LevelMenuManager::mapName)
        .property("owned",
                  [](const LevelMenuManager& m) {
                      // The handle can still be unbound if this is read before BindProfile() has
                      // run; the reader then gets an empty list. Otherwise it gets a copy, so
                      // changing the result does not change the profile.
                      const std::vector<bool>* a = m.owned.Get();
                      return a != nullptr ? *a : std::vector<bool>{};
                  })
        .property("cost",
                  [](const LevelMenuManager& m) {
                      const std::vector<int>* a = m.cost.Get();
                      return a != nullptr ? *a : std::vector<int>{};
                  })
        .method("MapName", &LevelMenuManager::MapName)
        .method("Buy", &LevelMenuManager::Buy)
        .method("Confirm", &LevelMenuManager::Confirm)
        .method("Back", &LevelMenuManager::Back);
    ReflectBrowsing(f);
}

// ---- the level list ----------------------------------------------------------------------------

std::string LevelMenuManager::SceneOf(int index) const {
    return At(Scenes, index);
}

std::string LevelMenuManager::DeathMatchSceneOf(int index) const {
    const std::string scene = SceneOf(index);
    // An empty name stays empty; otherwise a missing level would yield the bare suffix, which no
    // longer tests as "no scene".
    return scene.empty() ? scene : scene + names::kDeathMatchSuffix;
}

std::string LevelMenuManager::NameOf(int index) const {
    return At(names, index);
}

// ---- the screen --------------------------------------------------------------------------------

SelectionMenuManager& LevelMenuManager::Hub() {
    if (!SM) SM = FindScreenComponent<SelectionMenuManager>("Selection Menu");
    return *SM;  // throws MissingReferenceError without a hub
}

void LevelMenuManager::BindProfile() {
    // Looked up afresh even when SM is already set, unlike Hub(), which searches only while SM is
    // empty.
    SM = FindScreenComponent<SelectionMenuManager>("Selection Menu");
    SelectionMenuManager& hub = Hub();
    owned = ProfileArray(hub, hub.OwnedLevels);
    cost = ProfileArray(hub, hub.LevelCost);
}

const char* LevelMenuManager::MapLabel(int index) {
    // The table holds five labels whatever `nArenas` says, so index 4 still has one and index 5
    // gives null.
    if (index < 0 || static_cast<std::size_t>(index) >= kMapLabels.size()) return nullptr;
    return kMapLabels[static_cast<std::size_t>(index)];
}

void LevelMenuManager::MapName() {
    if (const char* label = MapLabel(current)) SetFirstText(mapName.Get(), label);
}

void LevelMenuManager::ShowPicture() {
    Image* box = Box.Get();
    if (box == nullptr) return;
    if (current < 0 || static_cast<std::size_t>(current) >= Images.size()) {
        // The index is part of the key, so levels 5 and 6 warn under separate keys.
        LogOnce(LogLevel::Warning, "level-no-picture|" + std::to_string(current),
                "level selection: no picture for level " + std::to_string(current));
        return;
    }
    box->sprite = Images[static_cast<std::size_t>(current)];
}

void LevelMenuManager::ShowCheckMark(bool shown) {
    if (Image* mark = checkMark.Get()) mark->gameObject().SetActive(shown);
}

void LevelMenuManager::ShowLevelState() {
    // Dereferences both profile handles, so they must be bound first. A list too short for
    // `current` throws out of Entry().
    if (Entry(*owned, current, "ownership")) {
        Show(lockIm.Get(), false);
        Show(buy.Get(), false);
        Show(select.Get(), true);
        Focus(select.Get());
        return;
    }
    const int price = Entry(*cost, current, "price");
    Show(lockIm.Get(), true);
    ShowPrice(lockIm.Get(), price);
    Show(select.Get(), false);
    // Exact credits are enough: with a price of 500, Money 500 shows the buy button and 499 hides
    // it.
    const bool affordable = Hub().Money >= price;
    Show(buy.Get(), affordable);
    if (affordable) {
        Focus(buy.Get());
    } else {
        // Neither select nor buy is shown in this case, so neither can be given the focus.
        KeepFocusOnShown(Below("Right"));
    }
}

void LevelMenuManager::OnEnable() {
    StartBumperRepeat();
    ShowPicture();
    selIndex = current;
    MapName();
    ShowCheckMark(true);
    // Must come before ShowLevelState(), which reads ownership and price through the handles bound
    // here.
    BindProfile();
    Show(lockIm.Get(), false);
    ShowLevelState();
}

void LevelMenuManager::Start() {
    ShowPicture();
    selIndex = current;
}

void LevelMenuManager::Update() {
    MapName();
    if (BackHeld()) {
        // The latch is set before Back() switches the hub on, so the hub comes up with it already
        // set.
        Hub().alreadyBack = true;
        Back();
    }
}

void LevelMenuManager::Browse(int step) {
    const int count = nArenas;
    if (count <= 0) return;
    current = Wrap(current, step, count);
    ShowPicture();
    // With level 2 confirmed, browsing to 3 hides the mark and returning to 2 shows it again.
    ShowCheckMark(current == selIndex);
    ShowLevelState();
}

void LevelMenuManager::Left() {
    Browse(-1);
}

void LevelMenuManager::Right() {
    Browse(1);
}

void LevelMenuManager::Buy() {
    SelectionMenuManager& hub = Hub();
    // Covers a call that arrives before OnEnable() has bound the handles.
    if (!owned || !cost) BindProfile();
    std::vector<bool>& levels = *owned;
    const int price = Entry(*cost, current, "price");
    Entry(levels, current, "ownership");  // the index is checked before anything changes
    // Only the credits can pay: a press that lands as the button hides spends nothing, and an
    // owned level is never paid for twice.
    const auto grant = [&] { levels[static_cast<std::size_t>(current)] = true; };
    const bool bought = levels[static_cast<std::size_t>(current)];
    // Any result other than TooDear goes on to the same look that ShowLevelState() gives an owned
    // level.
    if (hub.Spend(price, bought, grant) == SelectionMenuManager::Purchase::TooDear) return;
    Show(lockIm.Get(), false);
    Show(select.Get(), true);
    // The focus moves to select, already shown, before buy is hidden, so it is not left on a
    // hidden button.
    Focus(select.Get());
    Show(buy.Get(), false);
}

void LevelMenuManager::Confirm() {
    SM = FindScreenComponent<SelectionMenuManager>("Selection Menu");
    SelectionMenuManager& hub = Hub();
    // Both indexes are written before the save and before Back(): the save then sees the new
    // level, and Back() reads `selIndex` for the scene and `currentLevel` for the index to
    // restore.
    selIndex = current;
    hub.currentLevel = current;
    SaveSystem::SavePlayer(hub);
    ShowCheckMark(true);
    Back();
}

void LevelMenuManager::Back() {
    SelectionMenuManager& hub = Hub();
    // Done before any screen is switched: if `selIndex` has no scene, Entry() throws and this
    // screen stays on.
    hub.startScene = Entry(Scenes, selIndex, "match scene");
    GameObject* target = FindScreen("Selection Menu");
    if (target == nullptr) {
        SwitchTo(target);  // logs; the screen stays
        return;
    }
    target->SetActive(true);
    StopBumperRepeat();
    // Drops unconfirmed browsing: with level 1 confirmed and level 3 on display, the screen is
    // left with `current` at 1.
    current = hub.currentLevel;
    gameObject().SetActive(false);
}
