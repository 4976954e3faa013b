/*
 * Runs the two-player level screen, where no ownership, price or save is involved. Browsing moves
 * only `current`; Confirm() copies it to `selIndex` and to the hub's `selectedMPArena`, and Back()
 * derives the hub's scene from `selIndex` before swapping the screens. Three virtuals let one set
 * of methods serve both twins, deciding when SetUp() runs, whether the label is updated and
 * whether Back() resets `current`.
 */
#include "frontend/Menu/LevelMultiplayerMenu.h"

#include "frontend/Menu/LevelMenuManager.h"
#include "frontend/Menu/TwoPlayerHub.h"
#include "platform/core/Log.h"

using namespace platform;

CARCOMBAT_COMPONENT(LevelMultiplayerMenu);
CARCOMBAT_COMPONENT(LevMulMen);

namespace {
std::string At(const std::vector<std::string>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
    return list[static_cast<std::size_t>(index)];
}
}  // namespace

void LevelMultiplayerMenu::Reflect(Fields<LevelMultiplayerMenu>& f) {
    ReflectLevels(f);
    // `mapName` is added here and not in ReflectLevels(), because the older twin shares that
    // helper and has no label.
    f.field("mapName", &LevelMultiplayerMenu::mapName).field("select", &LevelMultiplayerMenu::select);
    ReflectLevelActions(f);
}

TwoPlayerHub& LevelMultiplayerMenu::Hub() {
    if (!SM) SM = FindScreenComponent<TwoPlayerHub>("Selection Menu Multiplayer");
    return *SM;
}

std::string LevelMultiplayerMenu::SceneOf(int index) const {
    return At(Scenes, index);
}

std::string LevelMultiplayerMenu::NameOf(int index) const {
    return At(names, index);
}

void LevelMultiplayerMenu::MapName() {
    if (const char* label = LevelMenuManager::MapLabel(current)) SetFirstText(mapName.Get(), label);
}

void LevelMultiplayerMenu::ShowPicture() {
    Image* box = Box.Get();
    if (box == nullptr) return;
    if (current < 0 || static_cast<std::size_t>(current) >= Images.size()) {
        LogOnce(LogLevel::Warning, "mp-level-no-picture|" + std::to_string(current),
                "two-player level screen: no picture for level " + std::to_string(current));
        return;
    }
    box->sprite = Images[static_cast<std::size_t>(current)];
}

void LevelMultiplayerMenu::SetUp() {
    ShowPicture();
    selIndex = current;
    if (HasNameLabel()) MapName();
    Show(checkMark ? &checkMark->gameObject() : nullptr, true);
    // Called for its side effect: it fills SM during set-up, before Confirm() or Back() needs it.
    Hub();
    Show(select, true);
}

void LevelMultiplayerMenu::OnEnable() {
    // The older twin leaves here, before the bumper repeat starts; its SetUp() comes from Start()
    // instead.
    if (!SetsUpAtEveryEnabling()) return;
    StartBumperRepeat();
    SetUp();
}

void LevelMultiplayerMenu::Start() {
    if (!SetsUpAtEveryEnabling()) SetUp();
}

void LevelMultiplayerMenu::Update() {
    if (HasNameLabel()) MapName();
    if (!BackHeld()) return;
    Hub().alreadyBack = true;
    Back();
}

void LevelMultiplayerMenu::Browse(int step) {
    if (nArenas <= 0) return;
    current = Wrap(current, step, nArenas);
    ShowPicture();
    Show(checkMark ? &checkMark->gameObject() : nullptr, current == selIndex);
    Show(select, true);
}

void LevelMultiplayerMenu::Left() {
    Browse(-1);
}

void LevelMultiplayerMenu::Right() {
    Browse(1);
}

void LevelMultiplayerMenu::Confirm() {
    // Must precede Back(), which picks the scene by `selIndex`.
    selIndex = current;
    Hub().selectedMPArena = current;
    Show(checkMark ? &checkMark->gameObject() : nullptr, true);
    Back();
}

void LevelMultiplayerMenu::Back() {
    TwoPlayerHub& hub = Hub();
    // An index without a scene writes an empty name and the return still goes ahead.
    hub.startScene = SceneOf(selIndex);
    hub.gameObject().SetActive(true);
    StopBumperRepeat();
    // After browsing from confirmed level 1 to 3, `current` returns to 1; the older twin keeps 3.
    if (ResetsCurrentOnBack()) current = hub.selectedMPArena;
    gameObject().SetActive(false);
}
