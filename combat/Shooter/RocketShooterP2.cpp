/*
 * Registers RocketShooterP2 as a component; its behaviour comes from the PlayerRocketLauncher
 * template.
 */
#include "combat/Shooter/RocketShooterP2.h"

CARCOMBAT_COMPONENT(RocketShooterP2);
