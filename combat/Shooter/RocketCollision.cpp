/*
 * Holds only the component line for RocketCollision; RocketHit and hits::PlayerOne() supply the
 * behaviour.
 */
#include "combat/Shooter/RocketCollision.h"

CARCOMBAT_COMPONENT(RocketCollision);
