/*
 * Maps each taker to a lunar gravity item through the sky variants of the hand-over. The players
 * have a type each, while ally and enemy cars share PowerUPLunarGravityAllyAI, so a change to that
 * type affects both sides.
 */
#include "combat/PowerUp/OnTriggerLunarGravity.h"

#include "combat/PowerUp/PowerUPLunarGravity.h"
#include "combat/PowerUp/PowerUPLunarGravityAllyAI.h"
#include "combat/PowerUp/PowerUPLunarGravityP2.h"

void OnTriggerLunarGravity::GrantPlayerOne(platform::GameObject& body) {
    HandSkyToPlayer<PowerUPLunarGravity>(body);
}
void OnTriggerLunarGravity::GrantPlayerTwo(platform::GameObject& body) {
    HandSkyToPlayer<PowerUPLunarGravityP2>(body);
}
void OnTriggerLunarGravity::GrantAlly(platform::GameObject& carCollider) {
    HandSkyToComputer<PowerUPLunarGravityAllyAI>(carCollider);
}
void OnTriggerLunarGravity::GrantEnemy(platform::GameObject& carCollider) {
    HandSkyToComputer<PowerUPLunarGravityAllyAI>(carCollider);
}

CARCOMBAT_COMPONENT(OnTriggerLunarGravity);
