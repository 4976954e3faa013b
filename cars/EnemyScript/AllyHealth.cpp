/*
 * Turns a collision with an enemy-tagged car into ram damage, and takes the deathmatch answer from
 * the AllyAI on the same object.
 */
#include "cars/EnemyScript/AllyHealth.h"

#include "cars/AI/AllyAI.h"
#include "cars/Driving/EnemyCarControl.h"
#include "common/Names.h"

using namespace platform;

void AllyHealth::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject.Get();
    if (other == nullptr || other->tag() != names::kEnemy) return;
    // Either side being inactive cancels the ram, so a car already switched off loses no more
    // health.
    if (!other->activeInHierarchy() || !gameObject().activeInHierarchy()) return;
    if (const auto* rammer = other->GetComponentInParent<EnemyCarControl>()) TakeRam(rammer->carspeed);
}

bool AllyHealth::DriverSaysDeathMatch() const {
    const auto* driver = GetComponent<AllyAI>();
    return driver != nullptr && driver->isDeathMatch;
}

CARCOMBAT_COMPONENT(AllyHealth);
