/*
 * Holds just the component macro; the header's constructor sets the small radius.
 */
#include "combat/Shooter/GrenadeExplosionAllyAI.h"

CARCOMBAT_COMPONENT(GrenadeExplosionAllyAI);
