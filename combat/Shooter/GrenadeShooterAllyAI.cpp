/*
 * Holds just the component macro; the header takes its fields from AIThrower.
 */
#include "combat/Shooter/GrenadeShooterAllyAI.h"

CARCOMBAT_COMPONENT(GrenadeShooterAllyAI);
