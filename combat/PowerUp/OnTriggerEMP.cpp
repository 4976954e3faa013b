/*
 * Maps each kind of taker to its own EMP item type. The grants use the sky variants of the
 * hand-over, since this item also needs the two skies that the pick-up holds.
 */
#include "combat/PowerUp/OnTriggerEMP.h"

#include "combat/PowerUp/PowerUPEMP.h"
#include "combat/PowerUp/PowerUPEMPAllyAI.h"
#include "combat/PowerUp/PowerUPEMPEnemyAI.h"
#include "combat/PowerUp/PowerUPEMPP2.h"

void OnTriggerEMP::GrantPlayerOne(platform::GameObject& body) {
    HandSkyToPlayer<PowerUPEMP>(body);
}
void OnTriggerEMP::GrantPlayerTwo(platform::GameObject& body) {
    HandSkyToPlayer<PowerUPEMPP2>(body);
}
void OnTriggerEMP::GrantAlly(platform::GameObject& carCollider) {
    HandSkyToComputer<PowerUPEMPAllyAI>(carCollider);
}
void OnTriggerEMP::GrantEnemy(platform::GameObject& carCollider) {
    HandSkyToComputer<PowerUPEMPEnemyAI>(carCollider);
}

CARCOMBAT_COMPONENT(OnTriggerEMP);
