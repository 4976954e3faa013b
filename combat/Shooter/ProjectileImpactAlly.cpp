/*
 * The null second member of the shared static table is what withholds the kill credit.
 */
#include "combat/Shooter/ProjectileImpactAlly.h"

#include "common/Names.h"

const HitRules& ProjectileImpactAlly::Rules() const {
    static const HitRules rules{{{names::kEnemy, HitHealth::EnemyCar}}, nullptr};
    return rules;
}

CARCOMBAT_COMPONENT(ProjectileImpactAlly);
