/*
 * Holds only the component macro; the behaviour of AllyAIPowerUp comes from AllyCarItem.
 */
#include "combat/PowerUp/AllyAIPowerUp.h"

CARCOMBAT_COMPONENT(AllyAIPowerUp);
