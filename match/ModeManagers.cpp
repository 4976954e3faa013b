#include "match/ModeManagers.h"

CARCOMBAT_COMPONENT(MP_RaceManager);
CARCOMBAT_COMPONENT(RaceManagerRacer);
