/*
 * Holds just the component macro; radius and rules are set in the header.
 */
#include "combat/Shooter/GrenadeExplosionEnemyAI.h"

CARCOMBAT_COMPONENT(GrenadeExplosionEnemyAI);
