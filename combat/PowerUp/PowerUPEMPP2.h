#pragma once
// Player two's EMP: "Fire1" of P2_InputManager, the car tagged "Player2", the slot of the body
// tagged "PlayerIgnore2", the icon on "_UI_P2".
#include "combat/PowerUp/EmpPlayerItem.h"

class PowerUPEMPP2 : public EmpPlayerItem<PlayerTwoItemSide> {
public:
    /// Read by nothing.
    platform::Ref<platform::GameObject> sole;

    static void Reflect(platform::Fields<PowerUPEMPP2>& f) {
        using C = PowerUPEMPP2;
        ReflectTimed(f);
        f.field("skyboxOriginale", &C::skyboxOriginale)
            .field("skyboxEMP", &C::skyboxEMP)
            .field("sole", &C::sole)
            .field("enemies", &C::enemies);
    }
};
