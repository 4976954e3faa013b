/*
 * Maps each kind of taker to its own bowling item type. All four grants pass the same ball
 * template and kCharges, so a change to either reaches the players and the computer cars alike.
 */
#include "combat/PowerUp/OnTriggerBowling.h"

#include "combat/PowerUp/BowlingPowerUp.h"
#include "combat/PowerUp/BowlingPowerUpAllyAI.h"
#include "combat/PowerUp/BowlingPowerUpEnemyAI.h"
#include "combat/PowerUp/BowlingPowerUpP2.h"

void OnTriggerBowling::GrantPlayerOne(platform::GameObject& body) {
    HandToPlayer<BowlingPowerUp>(body, bowling, kCharges);
}
void OnTriggerBowling::GrantPlayerTwo(platform::GameObject& body) {
    HandToPlayer<BowlingPowerUpP2>(body, bowling, kCharges);
}
void OnTriggerBowling::GrantAlly(platform::GameObject& carCollider) {
    HandToComputer<BowlingPowerUpAllyAI>(carCollider, bowling, kCharges);
}
void OnTriggerBowling::GrantEnemy(platform::GameObject& carCollider) {
    HandToComputer<BowlingPowerUpEnemyAI>(carCollider, bowling, kCharges);
}

CARCOMBAT_COMPONENT(OnTriggerBowling);
