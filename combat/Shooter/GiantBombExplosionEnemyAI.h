#pragma once
// An enemy car's giant bomb: 4 s fuse, radius 10; "Ally" takes 49, and so do the players through
// the health on the "Player" or "Player2" collider itself; no credit, no sound, its own effect.
#include "combat/Shooter/Blast.h"

class GiantBombExplosionEnemyAI : public Blast {
public:
    static void Reflect(platform::Fields<GiantBombExplosionEnemyAI>& f) {
        f.field("explosionEffect", &GiantBombExplosionEnemyAI::explosionEffect)
            .field("radius", &GiantBombExplosionEnemyAI::radius);
    }

protected:
    const BlastRules& Rules() const override { return blasts::EnemyBomb(); }
};
