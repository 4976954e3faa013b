/*
 * Registers RocketShooter as a component; its behaviour comes from the PlayerRocketLauncher
 * template.
 */
#include "combat/Shooter/RocketShooter.h"

CARCOMBAT_COMPONENT(RocketShooter);
