#pragma once
// Player one's ice ray: "Fire1" of InputManager, the "_UI" HUD, "Mirino" of the car tagged
// "Player", range 15; spent on the body tagged "PlayerIgnore".
#include "combat/Shooter/PlayerIceRay.h"

class IceRay : public PlayerIceRay<PlayerOneItemSide> {
public:
    static void Reflect(platform::Fields<IceRay>& f) { ReflectRay(f); }
};
