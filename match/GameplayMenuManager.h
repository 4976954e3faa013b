#pragma once
// The game-mode choice screens: "Gameplay Menu" for one player (GameplayMenuManager, the hub
// SelectionMenuManager) and "Gameplay Menu Multiplayer" for two (GameplayMultiplayerManager, the
// two-player hub). One implementation; the twins differ only in their hub and its screen name.
//
// - The mode is "Survival" or "DeathMatch", held by the hub that opened the screen. The set-up, at
//   every enabling, takes the hub's mode, shows its check mark and restarts the screen's own event
//   system with that mode's button first; any other mode leaves both marks hidden and the focus as
//   it was. The hub opens the screen before it writes `currentGameMode`, and the value is the same.
// - The buttons are wired in the scene, so a click calls its method once however often the screen
//   has been shown.
// - Every frame the marks follow `currentGameMode`, and with B held the hub's latch is set and
//   Back() runs (no latch of its own), so the hub does not take the same press.
// - Back() writes the mode into the hub and returns there. Nothing is saved here: the one-player
//   hub saves the mode with the profile at the launch; the two-player mode lives only in its hub.
#include <string>

#include "frontend/Menu/MenuScreen.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "frontend/Menu/SelectionMultiplayerManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

template <class Hub>
class GameModeScreen : public MenuScreen {
public:
    platform::Ref<platform::Image> checkMarkSV;
    platform::Ref<platform::Image> checkMarkDM;
    platform::Ref<Hub> SM;
    std::string currentGameMode;
    platform::Ref<platform::Button> survival;
    platform::Ref<platform::Button> deathmatch;
    platform::Ref<platform::Button> back;

    /// The set-up from the hub's mode.
    void OnEnable() override;
    /// The marks by mode; B back.
    void Update() override;

    /// Chooses "Survival" and goes back.
    void SetSVasDefault();
    /// Chooses "DeathMatch" and goes back.
    void SetDMasDefault();
    /// Writes the mode into the hub and returns there.
    void Back();

protected:
    /// The hub's screen under "Canvas".
    virtual const char* HubScreen() const = 0;

    template <class T>
    static void ReflectModeScreen(platform::Fields<T>& f) {
        f.field("checkMarkSV", &GameModeScreen::checkMarkSV)
            .field("checkMarkDM", &GameModeScreen::checkMarkDM)
            .field("SM", &GameModeScreen::SM)
            .field("currentGameMode", &GameModeScreen::currentGameMode)
            .field("survival", &GameModeScreen::survival)
            .field("deathmatch", &GameModeScreen::deathmatch)
            .field("back", &GameModeScreen::back)
            .method("SetSVasDefault", &GameModeScreen::SetSVasDefault)
            .method("SetDMasDefault", &GameModeScreen::SetDMasDefault)
            .method("Back", &GameModeScreen::Back);
    }

private:
    Hub* FindHub();
    void ShowMarks();
};

class GameplayMenuManager : public GameModeScreen<SelectionMenuManager> {
public:
    static void Reflect(platform::Fields<GameplayMenuManager>& f) { ReflectModeScreen(f); }

protected:
    const char* HubScreen() const override { return "Selection Menu"; }
};

class GameplayMultiplayerManager : public GameModeScreen<SelectionMultiplayerManager> {
public:
    static void Reflect(platform::Fields<GameplayMultiplayerManager>& f) { ReflectModeScreen(f); }

protected:
    const char* HubScreen() const override { return "Selection Menu Multiplayer"; }
};
