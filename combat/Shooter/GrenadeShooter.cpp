/*
 * Holds just the component macro; throwing comes from GrenadeLauncher with player one's side.
 */
#include "combat/Shooter/GrenadeShooter.h"

CARCOMBAT_COMPONENT(GrenadeShooter);
