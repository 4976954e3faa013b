/*
 * Holds only the component macro; the gun's behaviour comes from PlayerGun.
 */
#include "combat/Shooter/ShooterP2.h"

CARCOMBAT_COMPONENT(ShooterP2);
