/*
 * Holds only PowerUPEMP's component macro; the behaviour comes from EmpPlayerItem.
 */
#include "combat/PowerUp/PowerUPEMP.h"

CARCOMBAT_COMPONENT(PowerUPEMP);
