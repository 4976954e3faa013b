/*
 * Holds just the component macro; throwing comes from BombLauncher with player two's side.
 */
#include "combat/Shooter/GiantBombShooterP2.h"

CARCOMBAT_COMPONENT(GiantBombShooterP2);
