#pragma once
// An enemy car's grenade: 4 s fuse, radius 5; "Ally" takes 33, and so do the players through the
// health on the "Player" or "Player2" collider itself; no credit, no sound, its own effect.
#include "combat/Shooter/Blast.h"

class GrenadeExplosionEnemyAI : public Blast {
public:
    GrenadeExplosionEnemyAI() { radius = blasts::kSmallRadius; }
    static void Reflect(platform::Fields<GrenadeExplosionEnemyAI>& f) {
        f.field("explosionEffect", &GrenadeExplosionEnemyAI::explosionEffect)
            .field("radius", &GrenadeExplosionEnemyAI::radius);
    }

protected:
    const BlastRules& Rules() const override { return blasts::EnemyGrenade(); }
};
