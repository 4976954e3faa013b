/*
 * Pulls in the mode managers' headers and registers RaceManagerRacer through the component macro.
 */
#include "match/ModeManagers.h"

CARCOMBAT_COMPONENT(RaceManagerRacer);
