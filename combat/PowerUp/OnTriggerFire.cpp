/*
 * Maps each kind of taker to its own fire item type, with the stain template and the charge count.
 */
#include "combat/PowerUp/OnTriggerFire.h"

#include "combat/PowerUp/FirePowerUp.h"
#include "combat/PowerUp/FirePowerUpAllyAI.h"
#include "combat/PowerUp/FirePowerUpEnemyAI.h"
#include "combat/PowerUp/FirePowerUpP2.h"

void OnTriggerFire::GrantPlayerOne(platform::GameObject& body) {
    HandToPlayer<FirePowerUp>(body, stain, kCharges);
}
void OnTriggerFire::GrantPlayerTwo(platform::GameObject& body) {
    HandToPlayer<FirePowerUpP2>(body, stain, kCharges);
}
void OnTriggerFire::GrantAlly(platform::GameObject& carCollider) {
    HandToComputer<FirePowerUpAllyAI>(carCollider, stain, kCharges);
}
void OnTriggerFire::GrantEnemy(platform::GameObject& carCollider) {
    // The one grant that passes enemyStain: the stain decides whom it burns, so with `stain` an
    // enemy's fire would burn red cars.
    HandToComputer<FirePowerUpEnemyAI>(carCollider, enemyStain, kCharges);
}

CARCOMBAT_COMPONENT(OnTriggerFire);
