/*
 * Names MacchiaFuoco to CARCOMBAT_COMPONENT; its behaviour is FireStain with the header's Burns
 * choice.
 */
#include "combat/PowerUp/MacchiaFuoco.h"

CARCOMBAT_COMPONENT(MacchiaFuoco);
