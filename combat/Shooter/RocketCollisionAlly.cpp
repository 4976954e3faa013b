/*
 * Holds only the component line for RocketCollisionAlly; RocketHit and hits::Ally() supply the
 * behaviour.
 */
#include "combat/Shooter/RocketCollisionAlly.h"

CARCOMBAT_COMPONENT(RocketCollisionAlly);
