/*
 * Holds only PowerUPLunarGravity's component macro; the behaviour comes from LunarPlayerItem.
 */
#include "combat/PowerUp/PowerUPLunarGravity.h"

CARCOMBAT_COMPONENT(PowerUPLunarGravity);
