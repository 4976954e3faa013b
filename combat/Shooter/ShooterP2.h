#pragma once
// Player two's machine gun: "Fire1" of P2_InputManager, the "_UI_P2" HUD, the aim point of the
// car tagged "Player2"; spent on the body tagged "PlayerIgnore2".
#include "combat/Shooter/PlayerGun.h"

class ShooterP2 : public PlayerGun<PlayerTwoItemSide> {
public:
    static void Reflect(platform::Fields<ShooterP2>& f) { ReflectGun(f); }
};
