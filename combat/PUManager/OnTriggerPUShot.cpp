/*
 * Maps each of the four takers to a gun class and a bullet template, with the same number of
 * charges for all.
 */
#include "combat/PUManager/OnTriggerPUShot.h"

#include "combat/Shooter/Shooter.h"
#include "combat/Shooter/ShooterAllyAI.h"
#include "combat/Shooter/ShooterP2.h"

using namespace platform;

void OnTriggerPUShot::GrantPlayerOne(GameObject& body) {
    HandToPlayer<Shooter>(body, projectile, kAmmo);
}
void OnTriggerPUShot::GrantPlayerTwo(GameObject& body) {
    HandToPlayer<ShooterP2>(body, projectileP2, kAmmo);
}
void OnTriggerPUShot::GrantAlly(GameObject& carCollider) {
    HandToComputer<ShooterAllyAI>(carCollider, projectileAllyAI, kAmmo);
}
void OnTriggerPUShot::GrantEnemy(GameObject& carCollider) {
    // The class is the allies' one, so a change to it affects both sides.
    HandToComputer<ShooterAllyAI>(carCollider, projectileEnemyAI, kAmmo);
}

CARCOMBAT_COMPONENT(OnTriggerPUShot);
