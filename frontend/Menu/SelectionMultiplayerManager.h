#pragma once
// The two-player hub "Canvas"/"Selection Menu Multiplayer".
//
// - `alreadyBack` is its back latch: a screen that returns here sets it, so the press of B that
//   left that screen does not also leave the hub.
#include "frontend/Menu/MenuScreen.h"

class SelectionMultiplayerManager : public MenuScreen {
public:
    bool alreadyBack = false;

    static void Reflect(platform::Fields<SelectionMultiplayerManager>& f);
};
