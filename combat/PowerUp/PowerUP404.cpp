/*
 * Holds only PowerUP404's component macro; the behaviour comes from StealthPlayerItem.
 */
#include "combat/PowerUp/PowerUP404.h"

CARCOMBAT_COMPONENT(PowerUP404);
