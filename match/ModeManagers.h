#pragma once
// The five mode managers a match object can carry, each in its own header. A mode test asks for
// one exact class, so each manager is a class of its own, even where two share their logic.
#include "match/MP_RaceManager.h"
#include "match/MP_RaceManager_DeathMatch.h"
#include "match/RaceManager.h"
#include "match/RaceManagerRacer.h"
#include "match/RaceManager_DeathMatch.h"
