#pragma once
// Player two's ally car: "Fire1" of P2_InputManager, the aim point "MirinoRear" of the car tagged
// "Player2", the slot of the body tagged "PlayerIgnore2", the icon on "_UI_P2".
#include "combat/PowerUp/AllyCarItem.h"

class AllyAIPowerUpP2 : public AllyCarItem<PlayerTwoItemSide> {
public:
    static void Reflect(platform::Fields<AllyAIPowerUpP2>& f) { ReflectAllyCar(f); }
};
