/*
 * Holds just the component macro; the header picks the ally bomb's rules.
 */
#include "combat/Shooter/GiantBombExplosionAllyAI.h"

CARCOMBAT_COMPONENT(GiantBombExplosionAllyAI);
