/*
 * Burns a car when one of its colliders enters the stain. The tag of the entering object picks the
 * kind of target, Burns() decides whether this stain hurts that kind, and the health is looked up
 * on the root of the hierarchy.
 */
#include "combat/PowerUp/FireStain.h"

#include "cars/EnemyScript/AllyHealth.h"
#include "cars/EnemyScript/EnemyHealth.h"
#include "cars/PlayerScript/Health.h"
#include "cars/PlayerScript/P2_Health.h"
#include "common/Names.h"

using namespace platform;

void FireStain::OnTriggerEnter(Collider& other) {
    const Targets burns = Burns();
    GameObject& entering = other.gameObject();
    // The tag is tested on the collider's own object, the health sought on the root, so two tagged
    // colliders of one car cost it 80.
    GameObject& root = entering.root();
    if (burns.enemies && entering.CompareTag(names::kEnemy)) {
        if (auto* health = root.GetComponent<EnemyHealth>()) health->ModifyHealth(-kBurn, false);
    }
    if (burns.allies && entering.CompareTag(names::kAlly)) {
        if (auto* health = root.GetComponent<AllyHealth>()) health->ModifyHealth(-kBurn, false);
    }
    if (burns.players && entering.CompareTag(names::kPlayerIgnore)) {
        // Players have no ModifyHealth call here; the reduced value is written to the stat, 90
        // becoming 50.
        if (auto* health = root.GetComponent<Health>())
            health->health.SetCurrentVal(health->health.CurrentVal() - kBurn);
    }
    if (burns.players && entering.CompareTag(names::kPlayerIgnore2)) {
        if (auto* health = root.GetComponent<P2_Health>())
            health->healthP2.SetCurrentVal(health->healthP2.CurrentVal() - kBurn);
    }
}
