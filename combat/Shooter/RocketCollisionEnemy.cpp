/*
 * Holds only the component line for RocketCollisionEnemy; RocketHit and hits::Enemy() supply the
 * behaviour.
 */
#include "combat/Shooter/RocketCollisionEnemy.h"

CARCOMBAT_COMPONENT(RocketCollisionEnemy);
