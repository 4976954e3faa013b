#pragma once
// An ally car's grenade: 4 s fuse, radius 5, "Enemy" takes 33; no credit, no sound, its own effect.
#include "combat/Shooter/Blast.h"

class GrenadeExplosionAllyAI : public Blast {
public:
    GrenadeExplosionAllyAI() { radius = blasts::kSmallRadius; }
    static void Reflect(platform::Fields<GrenadeExplosionAllyAI>& f) {
        f.field("explosionEffect", &GrenadeExplosionAllyAI::explosionEffect)
            .field("radius", &GrenadeExplosionAllyAI::radius);
    }

protected:
    const BlastRules& Rules() const override { return blasts::AllyGrenade(); }
};
