/*
 * Turns an oil pick-up into an item on the car that took it, each grant pairing its side's item
 * class with a stain template.
 */
#include "combat/PowerUp/OnTriggerOil.h"

#include "combat/PowerUp/OilPowerUp.h"
#include "combat/PowerUp/OilPowerUpAllyAI.h"
#include "combat/PowerUp/OilPowerUpEnemyAI.h"
#include "combat/PowerUp/OilPowerUpP2.h"

void OnTriggerOil::GrantPlayerOne(platform::GameObject& body) {
    HandToPlayer<OilPowerUp>(body, oil, kCharges);
}
void OnTriggerOil::GrantPlayerTwo(platform::GameObject& body) {
    HandToPlayer<OilPowerUpP2>(body, oil, kCharges);
}
void OnTriggerOil::GrantAlly(platform::GameObject& carCollider) {
    HandToComputer<OilPowerUpAllyAI>(carCollider, oil, kCharges);
}
void OnTriggerOil::GrantEnemy(platform::GameObject& carCollider) {
    // A red car's item needs oilEnemyAI, since stains of the other template spin red cars.
    HandToComputer<OilPowerUpEnemyAI>(carCollider, oilEnemyAI, kCharges);
}

CARCOMBAT_COMPONENT(OnTriggerOil);
