#pragma once
// Player one's oil: "Fire1" of InputManager, the aim point "MirinoRear" of the car tagged "Player",
// the slot of the body tagged "PlayerIgnore".
#include "combat/PowerUp/OilItem.h"

class OilPowerUp : public OilItem<PlayerOneItemSide> {
public:
    static void Reflect(platform::Fields<OilPowerUp>& f) { ReflectOil(f); }
};
