/*
 * Answers which game mode is running by looking at the manager component on the match object.
 * Nothing is cached, so each question searches the scene again.
 */
#include "match/MatchObject.h"

#include "common/Names.h"
#include "match/ModeManagers.h"

namespace match {

platform::GameObject* FindByName() {
    return platform::GameObject::Find(names::kRaceManager);
}
platform::GameObject* FindByTag() {
    return platform::GameObject::FindWithTag(names::kRaceManagerTag);
}

bool IsDeathMatch() {
    return Carries<RaceManager_DeathMatch>() || Carries<MP_RaceManager_DeathMatch>();
}
bool IsSinglePlayerDeathMatch() {
    return Carries<RaceManager_DeathMatch>();
}
bool IsSinglePlayerSurvival() {
    return Carries<RaceManager>();
}
bool ComputerCarsTakePickUps() {
    // Without a match object both tests are false, so the answer is true, unlike the other
    // questions here.
    return !Carries<RaceManager>() && !Carries<MP_RaceManager>();
}
bool IsLapRace() {
    return Carries<RaceManagerRacer>();
}

platform::Component* PauseExitManager() {
    platform::GameObject* m = FindByName();
    if (m == nullptr) return nullptr;
    // The first match wins, so this order decides if several managers are present.
    if (auto* c = m->GetComponentExact<RaceManager>()) return c;
    if (auto* c = m->GetComponentExact<RaceManager_DeathMatch>()) return c;
    if (auto* c = m->GetComponentExact<MP_RaceManager>()) return c;
    return m->GetComponentExact<MP_RaceManager_DeathMatch>();
}

}  // namespace match
