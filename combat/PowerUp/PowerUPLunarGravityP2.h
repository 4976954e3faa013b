#pragma once
// Player two's lunar gravity: "Fire1" of P2_InputManager, the car tagged "Player2" and its
// constant force, the slot of the body tagged "PlayerIgnore2", the icon on "_UI_P2".
#include "combat/PowerUp/LunarPlayerItem.h"

class PowerUPLunarGravityP2 : public LunarPlayerItem<PlayerTwoItemSide> {
public:
    static void Reflect(platform::Fields<PowerUPLunarGravityP2>& f) {
        using C = PowerUPLunarGravityP2;
        ReflectTimed(f);
        f.field("skyboxOriginale", &C::skyboxOriginale)
            .field("skyboxEMP", &C::skyboxEMP)
            .field("forzaG", &C::forzaG);
    }
};
