#pragma once
// Player two's oil: "Fire1" of P2_InputManager, the aim point "MirinoRear" of the car tagged "Player2",
// the slot of the body tagged "PlayerIgnore2".
#include "combat/PowerUp/OilItem.h"

class OilPowerUpP2 : public OilItem<PlayerTwoItemSide> {
public:
    static void Reflect(platform::Fields<OilPowerUpP2>& f) { ReflectOil(f); }
};
