/*
 * Fills in the oil barrel's row: zero-based slot 1, props included when armed.
 */
#include "combat/Shooter/ExplosionOilBarrel.h"

const BarrelRules& ExplosionOilBarrel::Rules() const {
    static constexpr BarrelRules rules{1, true};
    return rules;
}

CARCOMBAT_COMPONENT(ExplosionOilBarrel);
