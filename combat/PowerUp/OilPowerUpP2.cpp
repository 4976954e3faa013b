/*
 * Names OilPowerUpP2 to CARCOMBAT_COMPONENT; the behaviour comes from OilItem for player two.
 */
#include "combat/PowerUp/OilPowerUpP2.h"

CARCOMBAT_COMPONENT(OilPowerUpP2);
