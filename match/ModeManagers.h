#pragma once
// The five mode managers a match object can carry. Each runs one kind of match; until their own
// behaviour is built they are plain components, so that the mode tests can tell them apart.
// A mode test asks for one exact class, so each manager is a class of its own, even where two
// share their logic. The built managers have their own headers.
#include "match/MP_RaceManager.h"
#include "match/MP_RaceManager_DeathMatch.h"
#include "match/RaceManager.h"
#include "match/RaceManager_DeathMatch.h"
#include "platform/core/Component.h"

class RaceManagerRacer : public platform::Component {};
