/*
 * Pairs the same enemy entry as player one's table with kPlayer2 as the credited tag.
 */
#include "combat/Shooter/ProjectileImpactP2.h"

#include "common/Names.h"

const HitRules& ProjectileImpactP2::Rules() const {
    static const HitRules rules{{{names::kEnemy, HitHealth::EnemyCar}}, names::kPlayer2};
    return rules;
}

CARCOMBAT_COMPONENT(ProjectileImpactP2);
