#pragma once
// Player one's EMP: "Fire1" of InputManager, the car tagged "Player", the slot of the body tagged
// "PlayerIgnore", the icon on "_UI".
#include "combat/PowerUp/EmpPlayerItem.h"

class PowerUPEMP : public EmpPlayerItem<PlayerOneItemSide> {
public:
    static void Reflect(platform::Fields<PowerUPEMP>& f) {
        using C = PowerUPEMP;
        ReflectTimed(f);
        f.field("skyboxOriginale", &C::skyboxOriginale)
            .field("skyboxEMP", &C::skyboxEMP)
            .field("enemies", &C::enemies);
    }
};
