/*
 * Names OilPowerUp to CARCOMBAT_COMPONENT; the behaviour comes from OilItem for player one.
 */
#include "combat/PowerUp/OilPowerUp.h"

CARCOMBAT_COMPONENT(OilPowerUp);
