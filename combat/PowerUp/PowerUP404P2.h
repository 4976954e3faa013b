#pragma once
// The 404 stealth of player two: for 10 s the red cars' drivers drive their loops and see no one.
#include "combat/PowerUp/StealthPlayerItem.h"

class PowerUP404P2 : public StealthPlayerItem<PlayerTwoItemSide> {
public:
    static void Reflect(platform::Fields<PowerUP404P2>& f) { ReflectStealth(f); }
};
