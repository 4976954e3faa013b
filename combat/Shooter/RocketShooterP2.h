#pragma once
// Player two's rocket launcher: "Fire1" of P2_InputManager, the "_UI_P2" HUD, the aim point of the
// car tagged "Player2"; spent on the body tagged "PlayerIgnore2".
#include "combat/Shooter/PlayerRocketLauncher.h"

class RocketShooterP2 : public PlayerRocketLauncher<PlayerTwoItemSide> {
public:
    static void Reflect(platform::Fields<RocketShooterP2>& f) { ReflectLauncher(f); }
};
