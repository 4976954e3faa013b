/*
 * Applies the component macro to the deathmatch manager, whose members are inline in its header.
 */
#include "match/RaceManager_DeathMatch.h"

CARCOMBAT_COMPONENT(RaceManager_DeathMatch);
