/*
 * Hands out one static rules table, built on the first call and shared by every bullet.
 */
#include "combat/Shooter/ProjectileImpact.h"

#include "common/Names.h"

const HitRules& ProjectileImpact::Rules() const {
    static const HitRules rules{{{names::kEnemy, HitHealth::EnemyCar}}, names::kPlayer};
    return rules;
}

CARCOMBAT_COMPONENT(ProjectileImpact);
