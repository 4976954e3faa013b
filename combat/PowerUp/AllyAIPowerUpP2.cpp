/*
 * Holds only the component macro; the behaviour of AllyAIPowerUpP2 comes from AllyCarItem.
 */
#include "combat/PowerUp/AllyAIPowerUpP2.h"

CARCOMBAT_COMPONENT(AllyAIPowerUpP2);
