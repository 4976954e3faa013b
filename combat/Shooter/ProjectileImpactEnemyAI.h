#pragma once
// The hit script of an enemy car's bullet: an ally car ("Ally") loses 20 through its AllyHealth,
// a player's body ("PlayerIgnore", "PlayerIgnore2") 20 of its player's health value, found on the
// hit car or above it. No kill credit.
#include "combat/Shooter/HitScript.h"

class ProjectileImpactEnemyAI : public HitScript {
public:
    static void Reflect(platform::Fields<ProjectileImpactEnemyAI>& f) {
        f.field("explosionEffect", &ProjectileImpactEnemyAI::explosionEffect);
    }

protected:
    const HitRules& Rules() const override;
};
