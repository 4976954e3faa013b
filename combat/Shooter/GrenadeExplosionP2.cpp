/*
 * Holds just the component macro; the header picks player two's grenade rules.
 */
#include "combat/Shooter/GrenadeExplosionP2.h"

CARCOMBAT_COMPONENT(GrenadeExplosionP2);
