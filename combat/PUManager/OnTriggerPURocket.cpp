/*
 * Maps each of the four takers to a launcher class and a rocket template, with the same number of
 * charges for all.
 */
#include "combat/PUManager/OnTriggerPURocket.h"

#include "combat/Shooter/RocketShooter.h"
#include "combat/Shooter/RocketShooterAllyAI.h"
#include "combat/Shooter/RocketShooterP2.h"

using namespace platform;

void OnTriggerPURocket::GrantPlayerOne(GameObject& body) {
    HandToPlayer<RocketShooter>(body, projectile, kAmmo);
}
void OnTriggerPURocket::GrantPlayerTwo(GameObject& body) {
    HandToPlayer<RocketShooterP2>(body, projectileP2, kAmmo);
}
void OnTriggerPURocket::GrantAlly(GameObject& carCollider) {
    HandToComputer<RocketShooterAllyAI>(carCollider, projectileAllyAI, kAmmo);
}
void OnTriggerPURocket::GrantEnemy(GameObject& carCollider) {
    // The class is the allies' one, so a change to it affects both sides; only the template
    // differs.
    HandToComputer<RocketShooterAllyAI>(carCollider, projectileEnemyAI, kAmmo);
}

CARCOMBAT_COMPONENT(OnTriggerPURocket);
