#pragma once
// The 404 stealth held by a blue car: for 10 s the red cars' drivers drive their loops and
// see no one.
#include "combat/PowerUp/StealthAIItem.h"

class PowerUP404AllyAI : public StealthAIItem {
public:
    PowerUP404AllyAI() : StealthAIItem(stealth::kRed) {}

    static void Reflect(platform::Fields<PowerUP404AllyAI>& f) { ReflectStealth(f); }
};
