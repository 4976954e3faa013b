/*
 * Picks hits::PlayerTwo() as the rules the shared HitScript works with.
 */
#include "combat/Shooter/ProjectileImpactP2.h"

const HitRules& ProjectileImpactP2::Rules() const {
    return hits::PlayerTwo();
}

CARCOMBAT_COMPONENT(ProjectileImpactP2);
