/*
 * Picks red cars out of the colliders that OilStain passes to React and starts the shared
 * computer-car spin for them, with EnemyAI as the driver type.
 */
#include "combat/PowerUp/MacchiaOlio.h"

#include "cars/AI/EnemyAI.h"
#include "common/Names.h"

using namespace platform;

Routine MacchiaOlio::Slittamento(Ref<Collider> other) {
    return SpinComputerCar<EnemyAI>(other, names::kEnemy);
}

void MacchiaOlio::React(Collider& other) {
    if (other.gameObject().CompareTag(names::kEnemy)) StartCoroutine(Slittamento(&other), "Slittamento");
}

CARCOMBAT_COMPONENT(MacchiaOlio);
