/*
 * Holds only the component macro; the gun's behaviour comes from PlayerGun.
 */
#include "combat/Shooter/Shooter.h"

CARCOMBAT_COMPONENT(Shooter);
