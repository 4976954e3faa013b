/*
 * Holds only the component line for RocketCollisionP2; RocketHit and hits::PlayerTwo() supply the
 * behaviour.
 */
#include "combat/Shooter/RocketCollisionP2.h"

CARCOMBAT_COMPONENT(RocketCollisionP2);
