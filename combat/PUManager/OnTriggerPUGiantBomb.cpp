/*
 * Picks the launcher class, bomb template and aim point for each of the four takers and leaves the
 * filling to the inherited hand-over helpers.
 */
#include "combat/PUManager/OnTriggerPUGiantBomb.h"

#include "combat/Shooter/GiantBombShooter.h"
#include "combat/Shooter/GiantBombShooterAllyAI.h"
#include "combat/Shooter/GiantBombShooterP2.h"

using namespace platform;

void OnTriggerPUGiantBomb::GrantPlayerOne(GameObject& body) {
    HandToPlayer<GiantBombShooter>(body, grenade);
}
void OnTriggerPUGiantBomb::GrantPlayerTwo(GameObject& body) {
    HandToPlayer<GiantBombShooterP2>(body, grenadeP2);
}
void OnTriggerPUGiantBomb::GrantAlly(GameObject& carCollider) {
    HandToComputer<GiantBombShooterAllyAI>(carCollider, grenadeAllyAI, kRearAimPoint);
}
void OnTriggerPUGiantBomb::GrantEnemy(GameObject& carCollider) {
    // Enemies share the allies' launcher class; the template handed over is what differs.
    HandToComputer<GiantBombShooterAllyAI>(carCollider, grenadeEnemyAI, kRearAimPoint);
}

CARCOMBAT_COMPONENT(OnTriggerPUGiantBomb);
