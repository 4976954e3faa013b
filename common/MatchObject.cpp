/*
 * Answers questions about the game mode by looking at which manager component the match object
 * carries. Each question goes through Carried, which looks the object up by name again on every
 * call, so nothing is cached and no pointer outlives a scene change here.
 */
#include "common/MatchObject.h"

#include "common/Names.h"

namespace match {
namespace {

// The mode managers' registered type names.
constexpr std::string_view kSurvival = "RaceManager";
constexpr std::string_view kTwoPlayerSurvival = "MP_RaceManager";
constexpr std::string_view kDeathMatch = "RaceManager_DeathMatch";
constexpr std::string_view kTwoPlayerDeathMatch = "MP_RaceManager_DeathMatch";
constexpr std::string_view kLapRace = "RaceManagerRacer";

}  // namespace

platform::GameObject* FindByName() {
    return platform::GameObject::Find(names::kRaceManager);
}
platform::GameObject* FindByTag() {
    return platform::GameObject::FindWithTag(names::kRaceManagerTag);
}

platform::Component* Carried(std::string_view typeName) {
    platform::GameObject* m = FindByName();
    if (m == nullptr) return nullptr;
    for (const auto& c : m->components()) {
        if (c->TypeName() == typeName) return c.get();
    }
    return nullptr;
}

bool IsDeathMatch() {
    return Carries(kDeathMatch) || Carries(kTwoPlayerDeathMatch);
}
bool IsSinglePlayerDeathMatch() {
    return Carries(kDeathMatch);
}
bool IsSinglePlayerSurvival() {
    return Carries(kSurvival);
}
// Built from two negations, so it is also true when the scene has no match object, whereas the
// other yes-or-no questions are then false.
bool ComputerCarsTakePickUps() {
    return !Carries(kSurvival) && !Carries(kTwoPlayerSurvival);
}
bool IsLapRace() {
    return Carries(kLapRace);
}

platform::Component* SurvivalManager() {
    return Carried(kSurvival);
}

platform::Component* PauseExitManager() {
    // The outer loop runs over the types, so this list decides the priority, not the order of the
    // components on the object.
    for (std::string_view type : {kSurvival, kDeathMatch, kTwoPlayerSurvival, kTwoPlayerDeathMatch}) {
        if (platform::Component* c = Carried(type)) return c;
    }
    return nullptr;
}

}  // namespace match
