#pragma once
// Player one's lunar gravity: "Fire1" of InputManager, the car tagged "Player" and its constant
// force, the slot of the body tagged "PlayerIgnore", the icon on "_UI".
#include "combat/PowerUp/LunarPlayerItem.h"

class PowerUPLunarGravity : public LunarPlayerItem<PlayerOneItemSide> {
public:
    static void Reflect(platform::Fields<PowerUPLunarGravity>& f) {
        using C = PowerUPLunarGravity;
        ReflectTimed(f);
        f.field("skyboxOriginale", &C::skyboxOriginale)
            .field("skyboxEMP", &C::skyboxEMP)
            .field("forzaG", &C::forzaG);
    }
};
