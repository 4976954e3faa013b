#pragma once
// Player one's ally car: "Fire1" of InputManager, the aim point "MirinoRear" of the car tagged
// "Player", the slot of the body tagged "PlayerIgnore", the icon on "_UI".
#include "combat/PowerUp/AllyCarItem.h"

class AllyAIPowerUp : public AllyCarItem<PlayerOneItemSide> {
public:
    static void Reflect(platform::Fields<AllyAIPowerUp>& f) { ReflectAllyCar(f); }
};
