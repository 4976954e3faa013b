/*
 * Sorts the colliders that OilStain passes to React by tag and starts the matching shared spin as
 * a coroutine on the stain.
 */
#include "combat/PowerUp/MacchiaOlioEnemyAI.h"

#include "cars/AI/AllyAI.h"
#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "common/Names.h"

using namespace platform;

Routine MacchiaOlioEnemyAI::Slittamento(Ref<Collider> other) {
    return SpinComputerCar<AllyAI>(other, names::kAlly);
}
Routine MacchiaOlioEnemyAI::SlittamentoPlayer(Ref<Collider> other) {
    // The tag handed on is that of the car's root, while React matched the tag of the body;
    // SpinPlayer uses it to check that the car is in play.
    return SpinPlayer<TevosCarController>(other, names::kPlayer);
}
Routine MacchiaOlioEnemyAI::SlittamentoPlayer2(Ref<Collider> other) {
    return SpinPlayer<P2_TevosCarController>(other, names::kPlayer2);
}

void MacchiaOlioEnemyAI::React(Collider& other) {
    const GameObject& entering = other.gameObject();
    if (entering.CompareTag(names::kAlly)) StartCoroutine(Slittamento(&other), "Slittamento");
    if (entering.CompareTag(names::kPlayerIgnore))
        StartCoroutine(SlittamentoPlayer(&other), "SlittamentoPlayer");
    if (entering.CompareTag(names::kPlayerIgnore2))
        StartCoroutine(SlittamentoPlayer2(&other), "SlittamentoPlayer2");
}

CARCOMBAT_COMPONENT(MacchiaOlioEnemyAI);
