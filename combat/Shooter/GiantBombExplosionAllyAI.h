#pragma once
// An ally car's giant bomb: 4 s fuse, radius 10, "Enemy" takes 49; no credit, no sound, its own
// effect.
#include "combat/Shooter/Blast.h"

class GiantBombExplosionAllyAI : public Blast {
public:
    static void Reflect(platform::Fields<GiantBombExplosionAllyAI>& f) {
        f.field("explosionEffect", &GiantBombExplosionAllyAI::explosionEffect)
            .field("radius", &GiantBombExplosionAllyAI::radius);
    }

protected:
    const BlastRules& Rules() const override { return blasts::AllyBomb(); }
};
