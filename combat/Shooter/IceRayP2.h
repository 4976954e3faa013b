#pragma once
// Player two's ice ray: "Fire1" of P2_InputManager, the "_UI_P2" HUD, "Mirino" of the car tagged
// "Player2"; it reaches 10 where player one's reaches 15. Spent on the body tagged "PlayerIgnore2".
#include "combat/Shooter/PlayerIceRay.h"

class IceRayP2 : public PlayerIceRay<PlayerTwoItemSide> {
public:
    IceRayP2() { range = 10; }
    static void Reflect(platform::Fields<IceRayP2>& f) { ReflectRay(f); }
};
