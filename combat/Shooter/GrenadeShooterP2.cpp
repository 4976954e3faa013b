/*
 * Holds just the component macro; throwing comes from GrenadeLauncher with player two's side.
 */
#include "combat/Shooter/GrenadeShooterP2.h"

CARCOMBAT_COMPONENT(GrenadeShooterP2);
