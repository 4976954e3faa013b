#pragma once
// The grenade launcher of any computer car, thrown from the car's "Mirino".
#include "combat/Shooter/AIThrower.h"

class GrenadeShooterAllyAI : public AIThrower {
public:
    static void Reflect(platform::Fields<GrenadeShooterAllyAI>& f) { ReflectThrower(f); }
};
