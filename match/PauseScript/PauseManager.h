#pragma once
// The pause menu of a match, on "_UI"/"PausePanelScript". Either player's pause input (and the
// on-screen pause button) calls UpdateGamePause by name; the panel's three buttons call Resume,
// Exit and SaveAndExit.
//
// - Pausing sets the time scale to 0, which stops the physics steps (so the cars' pause input is
//   not read), the timers, the waits and the repeated calls, and pauses all audio; per-frame code
//   goes on with a delta of 0. A pause input while paused resumes and leaves the panel shown.
// - Exit ends the match through the manager that match::PauseExitManager() picks: the survival
//   and deathmatch managers after the player car's health is set to 0 (a deserter in deathmatch),
//   the two-player ones without touching health; without any of them it only hides the panel
//   and resumes.
// - Save and exit works with the single-player survival manager only: it clears notQuitted,
//   starts the menu load and then writes the resume file. It acts once; a second call (a double
//   click, a confirm held across frames) is ignored, since writing the resume file again is not.
//   In deathmatch its button is made non-interactable at every pause input.
// - On a console the on-screen pause button's image is hidden.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class PauseManager : public platform::Component {
public:
    platform::Ref<platform::GameObject> pausePanel;
    platform::Ref<platform::GameObject> raceManager;
    platform::Ref<platform::GameObject> loadingScreen;

    void Start() override;

    /// Pauses at a time scale of exactly 1; otherwise resumes, leaving the panel shown.
    void UpdateGamePause();
    void Resume();
    void Exit();
    void SaveAndExit();

    static void Reflect(platform::Fields<PauseManager>& f) {
        using C = PauseManager;
        f.field("pausePanel", &C::pausePanel)
            .field("raceManager", &C::raceManager)
            .field("loadingScreen", &C::loadingScreen)
            .method("UpdateGamePause", &C::UpdateGamePause)
            .method("Resume", &C::Resume)
            .method("Exit", &C::Exit)
            .method("SaveAndExit", &C::SaveAndExit);
    }

private:
    bool savedAndLeft_ = false;
};
