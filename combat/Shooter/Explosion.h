#pragma once
// The plain explosive barrel: the lit part's only material flashes, and its blasts hurt cars only.
#include "combat/Shooter/ExplosiveBarrel.h"

class Explosion : public ExplosiveBarrel {
public:
    static void Reflect(platform::Fields<Explosion>& f) { ReflectBarrel(f); }

protected:
    const BarrelRules& Rules() const override;
};
