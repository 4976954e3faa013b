/*
 * Holds only PowerUPLunarGravityP2's component macro; the behaviour comes from LunarPlayerItem.
 */
#include "combat/PowerUp/PowerUPLunarGravityP2.h"

CARCOMBAT_COMPONENT(PowerUPLunarGravityP2);
