#pragma once
// The match object: the one scene object, named "RaceManager" and tagged "Racemanager", that
// carries the scene's mode manager and both players' axis tables. Components learn the game mode
// only by asking it which manager it carries; these are those questions, asked in one place.
//
// Design decisions:
// - The questions name the managers by the type names the component registry knows, not by their
//   classes, so cars and items can ask them without depending on the mode managers above them.
// - A manager counts only as its own type: a component derived from it is not that manager.
#include <string_view>

#include "platform/core/GameObject.h"

namespace match {

/// The match object found by its name, or null when the scene has none.
platform::GameObject* FindByName();
/// The match object found by its tag, or null.
platform::GameObject* FindByTag();

/// The match object's component whose type is registered as typeName, or null (also without a
/// match object).
platform::Component* Carried(std::string_view typeName);
inline bool Carries(std::string_view typeName) {
    return Carried(typeName) != nullptr;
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

/// The single-player survival manager the match object carries, or null.
platform::Component* SurvivalManager();

/// The manager the pause menu's exit goes to: the first carried of RaceManager,
/// RaceManager_DeathMatch, MP_RaceManager and MP_RaceManager_DeathMatch, in that order; null when
/// the match object carries none of them.
platform::Component* PauseExitManager();

}  // namespace match
