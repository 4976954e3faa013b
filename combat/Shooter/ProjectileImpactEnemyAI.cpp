/*
 * Picks hits::Enemy() as the rules the shared HitScript works with.
 */
#include "combat/Shooter/ProjectileImpactEnemyAI.h"

const HitRules& ProjectileImpactEnemyAI::Rules() const {
    return hits::Enemy();
}

CARCOMBAT_COMPONENT(ProjectileImpactEnemyAI);
