#pragma once
// The older start-up splash, kept in the older menu scene "Main Menù". It has no fields.
//
// Its routine `load` runs once when it starts. It looks for a player save first, then always
// switches the hub "Canvas"/"Selection Menu" on (whose start-up restores or makes the profile)
// and waits one second of game time. Then:
// - with a player save: the hub off, the main menu and "Money" on, and the tutorial
//   "Canvas"/"TutorialImage" on as well when the hub's `tutorial` flag is false;
// - without one: the hub off, the main menu and the tutorial on. No car is given and no entry is
//   hidden.
// A player save that cannot be read counts as none. The splash then switches its object off.
#include "platform/core/Component.h"

class LoadImage : public platform::Component {
public:
    static constexpr float kWait = 1.0f;

    void Start() override;
    platform::Routine load();

    static void Reflect(platform::Fields<LoadImage>& f) { f.method("load", &LoadImage::load); }
};
