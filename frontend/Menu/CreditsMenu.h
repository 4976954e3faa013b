#pragma once
// The credits screen "Canvas"/"Credits". In every frame B is held its "FluentBack" is pressed,
// whose scene action leaves the screen (no latch).
#include "frontend/Menu/MenuScreen.h"

class CreditsMenu : public MenuScreen {
public:
    void Update() override;

    static void Reflect(platform::Fields<CreditsMenu>&) {}
};
