/*
 * Holds only PowerUP404P2's component macro; the behaviour comes from StealthPlayerItem.
 */
#include "combat/PowerUp/PowerUP404P2.h"

CARCOMBAT_COMPONENT(PowerUP404P2);
