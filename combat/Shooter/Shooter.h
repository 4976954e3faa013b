#pragma once
// Player one's machine gun: "Fire1" of InputManager, the "_UI" HUD, the aim point of the car
// tagged "Player"; spent on the body tagged "PlayerIgnore".
#include "combat/Shooter/PlayerGun.h"

class Shooter : public PlayerGun<PlayerOneItemSide> {
public:
    static void Reflect(platform::Fields<Shooter>& f) { ReflectGun(f); }
};
