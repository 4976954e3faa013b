/*
 * Fills in the plain barrel's row: material slot 0, props never included.
 */
#include "combat/Shooter/Explosion.h"

const BarrelRules& Explosion::Rules() const {
    static constexpr BarrelRules rules{0, false};
    return rules;
}

CARCOMBAT_COMPONENT(Explosion);
