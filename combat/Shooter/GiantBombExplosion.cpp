/*
 * Holds just the component macro; fuse and blast come from the bases.
 */
#include "combat/Shooter/GiantBombExplosion.h"

CARCOMBAT_COMPONENT(GiantBombExplosion);
