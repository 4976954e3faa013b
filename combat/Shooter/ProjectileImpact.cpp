/*
 * Picks hits::PlayerOne() as the rules the shared HitScript works with.
 */
#include "combat/Shooter/ProjectileImpact.h"

const HitRules& ProjectileImpact::Rules() const {
    return hits::PlayerOne();
}

CARCOMBAT_COMPONENT(ProjectileImpact);
