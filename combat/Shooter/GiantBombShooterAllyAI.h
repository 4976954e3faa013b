#pragma once
// The giant bomb of any computer car, thrown backward from the car's "MirinoRear".
#include "combat/Shooter/AIThrower.h"

class GiantBombShooterAllyAI : public AIThrower {
public:
    static void Reflect(platform::Fields<GiantBombShooterAllyAI>& f) { ReflectThrower(f); }
};
