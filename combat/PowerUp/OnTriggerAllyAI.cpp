/*
 * Draws an ally car for each grant and hands it to the item of the player who took the pick-up.
 */
#include "combat/PowerUp/OnTriggerAllyAI.h"

#include "combat/PowerUp/AllyAIPowerUp.h"
#include "combat/PowerUp/AllyAIPowerUpP2.h"
#include "platform/core/Random.h"

void OnTriggerAllyAI::Choose() {
    if (allyCarPrefabs.empty()) return;  // no range to draw from; allyCarPrefab stays as it is
    // With three entries the call is Range(0, 3) and the result indexes the list unchecked, so the
    // upper bound has to be exclusive.
    autoCasuale = platform::Random::Range(0, static_cast<int>(allyCarPrefabs.size()));
    allyCarPrefab = allyCarPrefabs[static_cast<std::size_t>(autoCasuale)];
}

void OnTriggerAllyAI::GrantPlayerOne(platform::GameObject& body) {
    // Must come before the hand-over, which passes on the allyCarPrefab chosen here.
    Choose();
    HandToPlayer<AllyAIPowerUp>(body, allyCarPrefab, kCharges);
}
void OnTriggerAllyAI::GrantPlayerTwo(platform::GameObject& body) {
    Choose();
    HandToPlayer<AllyAIPowerUpP2>(body, allyCarPrefab, kCharges);
}

CARCOMBAT_COMPONENT(OnTriggerAllyAI);
