#pragma once
// The five mode managers a match object can carry. Each runs one kind of match; until their own
// behaviour is built they are plain components, so that the mode tests can tell them apart.
// They are unrelated classes on purpose: a mode test asks for one exact class. The single-player
// survival manager has its own header.
#include "match/RaceManager.h"
#include "platform/core/Component.h"

class MP_RaceManager : public platform::Component {};
class RaceManagerRacer : public platform::Component {};
class RaceManager_DeathMatch : public platform::Component {};
class MP_RaceManager_DeathMatch : public platform::Component {};
