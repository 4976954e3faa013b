/*
 * Picks the launcher class and grenade template for each taker; the inherited helpers add and fill
 * the item.
 */
#include "combat/PUManager/OnTriggerPUGrenade.h"

#include "combat/Shooter/GrenadeShooter.h"
#include "combat/Shooter/GrenadeShooterAllyAI.h"
#include "combat/Shooter/GrenadeShooterP2.h"

using namespace platform;

void OnTriggerPUGrenade::GrantPlayerOne(GameObject& body) {
    // HandToPlayer returns the launcher it added, so the effect lands on that very item, in the
    // same callback and before its first start.
    HandToPlayer<GrenadeShooter>(body, grenade).explosionEffect = explosionEffect;
}
void OnTriggerPUGrenade::GrantPlayerTwo(GameObject& body) {
    HandToPlayer<GrenadeShooterP2>(body, grenadeP2).explosionEffect = explosionEffect;
}
void OnTriggerPUGrenade::GrantAlly(GameObject& carCollider) {
    HandToComputer<GrenadeShooterAllyAI>(carCollider, grenadeAllyAI, kAimPoint);
}
void OnTriggerPUGrenade::GrantEnemy(GameObject& carCollider) {
    HandToComputer<GrenadeShooterAllyAI>(carCollider, grenadeEnemyAI, kAimPoint);
}

CARCOMBAT_COMPONENT(OnTriggerPUGrenade);
