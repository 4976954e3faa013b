#pragma once
// The match object: the one scene object, named "RaceManager" and tagged "Racemanager", that
// carries the scene's mode manager and both players' axis tables. Components learn the game mode
// only by asking it which manager it carries; these are those questions, asked in one place.
#include "platform/core/GameObject.h"

namespace match {

/// The match object found by its name, or null when the scene has none.
platform::GameObject* FindByName();
/// The match object found by its tag, or null.
platform::GameObject* FindByTag();

/// Whether the match object carries a component of exactly this class (false without one).
template <class Manager>
bool Carries() {
    platform::GameObject* m = FindByName();
    return m != nullptr && m->GetComponentExact<Manager>() != nullptr;
}

/// Either deathmatch manager: computer cars fight as teams and are knocked out, not destroyed.
bool IsDeathMatch();
/// The single-player deathmatch manager: garage doors open for every car.
bool IsSinglePlayerDeathMatch();
/// The single-player survival manager: its fall-out and health pick-up rules apply.
bool IsSinglePlayerSurvival();
/// Neither survival manager: pick-ups also grant items to computer cars.
bool ComputerCarsTakePickUps();
/// The lap-race manager.
bool IsLapRace();

/// The manager the pause menu's exit goes to: the first carried of RaceManager,
/// RaceManager_DeathMatch, MP_RaceManager and MP_RaceManager_DeathMatch, in that order; null when
/// the match object carries none of them.
platform::Component* PauseExitManager();

}  // namespace match
