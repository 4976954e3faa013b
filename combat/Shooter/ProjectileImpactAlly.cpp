/*
 * Picks hits::Ally() as the rules the shared HitScript works with.
 */
#include "combat/Shooter/ProjectileImpactAlly.h"

const HitRules& ProjectileImpactAlly::Rules() const {
    return hits::Ally();
}

CARCOMBAT_COMPONENT(ProjectileImpactAlly);
