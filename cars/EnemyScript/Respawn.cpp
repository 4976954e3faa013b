/*
 * Takes fallen objects out of the match in a way that depends on the mode. Start schedules
 * CheckAltitude by name, so that string has to match the one in Reflect. Outside single-player
 * survival, the health components are told of the fall before the object is switched off.
 */
#include "cars/EnemyScript/Respawn.h"

#include "cars/EnemyScript/AllyHealth.h"
#include "cars/EnemyScript/EnemyHealth.h"
#include "cars/PlayerScript/PlayerHealth.h"
#include "common/MatchObject.h"
#include "common/Names.h"
#include "platform/core/GameObject.h"

using namespace platform;

void Respawn::Start() {
    InvokeRepeating("CheckAltitude", 1.0f, 1.0f);
}

void Respawn::CheckAltitude() {
    if (transform().position().y > kFallHeight) return;
    if (match::FindByName() == nullptr) return;
    GameObject& self = gameObject();
    if (match::IsSinglePlayerSurvival()) {
        if (self.CompareTag(names::kEnemy) || self.CompareTag(names::kAlly) ||
            self.CompareTag(names::kDynamic)) {
            Destroy(self);
        } else {
            self.SetActive(false);
        }
        return;
    }
    auto* enemy = GetComponent<EnemyHealth>();
    if (enemy != nullptr) {
        if (PlayerHealth* killer = PlayerHealth::OfCar(enemy->uccisore.Get())) ++killer->kills();
        if (enemy->isActiveAndEnabled()) enemy->ModifyHealth(-100, true);
    }
    auto* ally = GetComponent<AllyHealth>();
    if (ally != nullptr && ally->isActiveAndEnabled()) ally->ModifyHealth(-100, true);
    // Also covers objects with neither health component, and a computer car that outlives the
    // loss: 180 - 100 leaves 80, yet the car still goes.
    self.SetActive(false);
}

CARCOMBAT_COMPONENT(Respawn);
