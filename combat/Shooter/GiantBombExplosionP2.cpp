/*
 * Holds just the component macro; the header ties in player two's launcher.
 */
#include "combat/Shooter/GiantBombExplosionP2.h"

CARCOMBAT_COMPONENT(GiantBombExplosionP2);
