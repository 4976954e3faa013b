#pragma once
// The 404 stealth held by a red car: for 10 s the blue cars' drivers drive their loops and
// see no one.
#include "combat/PowerUp/StealthAIItem.h"

class PowerUP404EnemyAI : public StealthAIItem {
public:
    PowerUP404EnemyAI() : StealthAIItem(stealth::kBlue) {}

    static void Reflect(platform::Fields<PowerUP404EnemyAI>& f) { ReflectStealth(f); }
};
