/*
 * Holds just the component macro; the header picks player one's grenade rules.
 */
#include "combat/Shooter/GrenadeExplosion.h"

CARCOMBAT_COMPONENT(GrenadeExplosion);
