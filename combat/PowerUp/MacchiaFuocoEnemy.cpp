/*
 * Names MacchiaFuocoEnemy to CARCOMBAT_COMPONENT; its behaviour is FireStain with the header's
 * Burns choice.
 */
#include "combat/PowerUp/MacchiaFuocoEnemy.h"

CARCOMBAT_COMPONENT(MacchiaFuocoEnemy);
