/*
 * Holds just the component macro; throwing comes from the AIThrower base.
 */
#include "combat/Shooter/GiantBombShooterAllyAI.h"

CARCOMBAT_COMPONENT(GiantBombShooterAllyAI);
