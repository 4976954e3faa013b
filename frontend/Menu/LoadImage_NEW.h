#pragma once
// The start-up splash of the menu scene, on its own object: it decides the first screen.
//
// Its routine `load` runs once when the splash starts:
// - With a player save: the hub "Canvas"/"Selection Menu" is switched on, which runs its start-up
//   (the profile restored, the showroom car built, the save written back). One second later the
//   hub goes off and the main menu and the credits label "Money" come on.
// - On a first run (no player save): the picture guide "Canvas"/"Wiki" is shown, and the hub is
//   switched on so that it makes and saves a new profile, while the main menu's entries
//   `singleplayer`, `multiplayer` and `xboxLive` are hidden. One second after that save the
//   new player is given car 0, the profile is saved again, the hub goes off and the entries come
//   back. The guide stays on screen; leaving it shows the main menu.
// - A player save that exists but cannot be read takes the first-run path: the hub's start-up
//   keeps the damaged file aside and makes a new profile, which then gets car 0 like any new one.
// Either way the splash switches its own object off at the end. The waits are scaled game time.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class SelectionMenuManager;

class LoadImage_NEW : public platform::Component {
public:
    static constexpr float kWait = 1.0f;

    platform::Ref<SelectionMenuManager> SM;
    platform::Ref<platform::GameObject> singleplayer;
    platform::Ref<platform::GameObject> multiplayer;
    platform::Ref<platform::GameObject> xboxLive;

    /// Takes the hub from "Canvas"/"Selection Menu" and starts `load`.
    void Start() override;
    /// Decides the first screen (see above).
    platform::Routine load();

    /// A readable player save exists (a damaged one counts as none).
    static bool HasPlayerSave();

    static void Reflect(platform::Fields<LoadImage_NEW>& f) {
        f.field("SM", &LoadImage_NEW::SM)
            .field("singleplayer", &LoadImage_NEW::singleplayer)
            .field("multiplayer", &LoadImage_NEW::multiplayer)
            .field("xboxLive", &LoadImage_NEW::xboxLive)
            .method("load", &LoadImage_NEW::load);
    }

private:
    void ShowEntries(bool shown);
};
