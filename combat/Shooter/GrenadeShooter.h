#pragma once
// Player one's grenade launcher: "Fire1" of InputManager, the "_UI" HUD, "Mirino" of the car
// tagged "Player"; spent on the body tagged "PlayerIgnore".
#include "combat/Shooter/PlayerThrower.h"

class GrenadeShooter : public GrenadeLauncher<PlayerOneItemSide> {
public:
    static void Reflect(platform::Fields<GrenadeShooter>& f) { ReflectGrenade(f); }
};
