#pragma once
// The oil barrel: the second material of its lit part flashes, and its armed blast also breaks
// the destructible props in reach (its immediate blast, like the plain barrel's, hurts cars only).
#include "combat/Shooter/ExplosiveBarrel.h"

class ExplosionOilBarrel : public ExplosiveBarrel {
public:
    static void Reflect(platform::Fields<ExplosionOilBarrel>& f) { ReflectBarrel(f); }

protected:
    const BarrelRules& Rules() const override;
};
