#pragma once
// The 404 stealth of player one: for 10 s the red cars' drivers drive their loops and see no one.
#include "combat/PowerUp/StealthPlayerItem.h"

class PowerUP404 : public StealthPlayerItem<PlayerOneItemSide> {
public:
    static void Reflect(platform::Fields<PowerUP404>& f) { ReflectStealth(f); }
};
