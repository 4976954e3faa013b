/*
 * Holds just the component macro; the header picks the enemy bomb's rules.
 */
#include "combat/Shooter/GiantBombExplosionEnemyAI.h"

CARCOMBAT_COMPONENT(GiantBombExplosionEnemyAI);
