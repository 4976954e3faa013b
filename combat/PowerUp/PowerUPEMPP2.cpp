/*
 * Holds only PowerUPEMPP2's component macro; the behaviour comes from EmpPlayerItem.
 */
#include "combat/PowerUp/PowerUPEMPP2.h"

CARCOMBAT_COMPONENT(PowerUPEMPP2);
