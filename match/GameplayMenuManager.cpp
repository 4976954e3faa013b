/*
 * Lets the player pick a game mode on a local copy and hands it to the hub on the way out.
 * OnEnable reads the hub's mode, the two Set methods change the copy, and Back, the one exit,
 * writes it to the hub before switching screens. The template bodies live here and are
 * instantiated for the two hub types at the end.
 */
#include "match/GameplayMenuManager.h"

#include "common/Names.h"
#include "platform/core/Log.h"
#include "platform/ui/EventSystem.h"

using namespace platform;

CARCOMBAT_COMPONENT(GameplayMenuManager);
CARCOMBAT_COMPONENT(GameplayMultiplayerManager);

namespace {
GameObject* ObjectOf(const Ref<Image>& image) {
    return image ? &image->gameObject() : nullptr;
}
GameObject* ObjectOf(const Ref<Button>& button) {
    return button ? &button->gameObject() : nullptr;
}
}  // namespace

template <class Hub>
Hub* GameModeScreen<Hub>::FindHub() {
    // Replaces any hub held before; the virtual HubScreen supplies the name that differs between
    // the twins.
    SM = FindScreenComponent<Hub>(HubScreen());
    if (!SM) {
        LogOnce(LogLevel::Error, std::string("mode-screen-no-hub|") + HubScreen(),
                std::string("mode screen: no hub on \"Canvas\"/\"") + HubScreen() + "\"");
    }
    return SM.Get();
}

template <class Hub>
void GameModeScreen<Hub>::ShowMarks() {
    Show(ObjectOf(checkMarkSV), currentGameMode == names::kSurvival);
    Show(ObjectOf(checkMarkDM), currentGameMode == names::kDeathMatch);
}

template <class Hub>
void GameModeScreen<Hub>::OnEnable() {
    // Looked up afresh at each enabling, while Update and Back reuse `SM` and search only when it
    // is unset.
    Hub* hub = FindHub();
    if (hub == nullptr) return;
    currentGameMode = hub->currentGameMode;
    // Both go off first, so a mark from an earlier opening does not linger when the mode is
    // neither of the two.
    Show(ObjectOf(checkMarkSV), false);
    Show(ObjectOf(checkMarkDM), false);
    auto* events = GetComponent<EventSystem>();
    if (currentGameMode == names::kSurvival) {
        Show(ObjectOf(checkMarkSV), true);
        RestartNavigation(events, ObjectOf(survival));
    } else if (currentGameMode == names::kDeathMatch) {
        Show(ObjectOf(checkMarkDM), true);
        RestartNavigation(events, ObjectOf(deathmatch));
    }
}

template <class Hub>
void GameModeScreen<Hub>::Update() {
    ShowMarks();
    if (!BackHeld()) return;
    // The latch is set before Back switches to the hub, so the hub finds it in place when it takes
    // over.
    if (Hub* hub = SM ? SM.Get() : FindHub()) hub->alreadyBack = true;
    Back();
}

template <class Hub>
void GameModeScreen<Hub>::SetSVasDefault() {
    currentGameMode = names::kSurvival;
    Back();
}

template <class Hub>
void GameModeScreen<Hub>::SetDMasDefault() {
    currentGameMode = names::kDeathMatch;
    Back();
}

template <class Hub>
void GameModeScreen<Hub>::Back() {
    Hub* hub = SM ? SM.Get() : FindHub();
    if (hub == nullptr) return;  // logged; the screen stays rather than leave the player on none
    // Until here the choice exists only in this screen; written before the switch, it is there
    // when the hub is shown.
    hub->currentGameMode = currentGameMode;
    SwitchTo(&hub->gameObject());
}

// Other files see only the declarations, so a further hub type needs its own line here or its
// screen will not link.
template class GameModeScreen<SelectionMenuManager>;
template class GameModeScreen<SelectionMultiplayerManager>;
