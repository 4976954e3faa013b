/*
 * Holds just the component macro; throwing comes from BombLauncher with player one's side.
 */
#include "combat/Shooter/GiantBombShooter.h"

CARCOMBAT_COMPONENT(GiantBombShooter);
