#pragma once
// Player two's grenade launcher: "Fire1" of P2_InputManager, the "_UI_P2" HUD, "Mirino" of the car
// tagged "Player2"; spent on the body tagged "PlayerIgnore2".
#include "combat/Shooter/PlayerThrower.h"

class GrenadeShooterP2 : public GrenadeLauncher<PlayerTwoItemSide> {
public:
    static void Reflect(platform::Fields<GrenadeShooterP2>& f) { ReflectGrenade(f); }
};
