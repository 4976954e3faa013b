/*
 * Heals a car that enters the pick-up's trigger and then hides the pick-up. The entering object's
 * tag selects the branch: a player's health is found through the car's own tag and set to the
 * maximum, a computer car's is found upwards from the collider and raised by the missing amount.
 * Hide is reached only after a heal, so a car at full health leaves the pick-up in place.
 */
#include "combat/PowerUp/HealtBoost.h"

#include <algorithm>
#include <climits>

#include "cars/EnemyScript/AllyHealth.h"
#include "cars/EnemyScript/EnemyHealth.h"
#include "cars/PlayerScript/Health.h"
#include "cars/PlayerScript/P2_Health.h"
#include "common/MatchObject.h"
#include "common/Names.h"
#include "platform/audio/AudioSource.h"

using namespace platform;

namespace {

/// The health value of the player car found by tag, when it is below its maximum.
template <class PlayerHealthType>
Stats* WantingPlayer(const char* carTag, Stats& (*value)(PlayerHealthType&)) {
    // The car is looked up by tag, not from the collider that entered. Null covers three cases
    // alike: no car, no health component, or a value already at the maximum.
    GameObject* car = GameObject::FindWithTag(carTag);
    auto* health = car != nullptr ? car->GetComponent<PlayerHealthType>() : nullptr;
    if (health == nullptr) return nullptr;
    Stats& v = value(*health);
    return v.CurrentVal() < v.MaxVal() ? &v : nullptr;
}

Stats& HealthOf(Health& h) {
    return h.health;
}
Stats& HealthOf2(P2_Health& h) {
    return h.healthP2;
}

/// Heals a computer car whose health of this kind is below its maximum; whether it did.
template <class CarHealth>
bool HealComputerCar(GameObject& entering) {
    auto* health = entering.GetComponentInParent<CarHealth>();
    if (health == nullptr || health->currentHealth >= health->maxHealth) return false;
    // The subtraction is done in long long because it can exceed int: a maximum of 2147483647 with
    // a current health of -1 misses 2147483648, which is then capped to INT_MAX. In the usual
    // range, 100 with 30 left gives 70.
    const long long missing = static_cast<long long>(health->maxHealth) - health->currentHealth;
    health->ModifyHealth(static_cast<int>(std::min<long long>(missing, INT_MAX)), false);
    return true;
}

}  // namespace

void HealtBoost::OnTriggerEnter(Collider& other) {
    // In single-player survival the flag is left as it stands, so a value already set through the
    // reflected field still counts.
    if (!match::IsSinglePlayerSurvival()) isDeathMatch = true;
    GameObject& entering = other.gameObject();
    const std::string& tag = entering.tag();

    if (tag == names::kPlayerIgnore) {
        if (Stats* value = WantingPlayer<Health>(names::kPlayer, &HealthOf)) {
            PlayHealSound();
            value->SetCurrentVal(value->MaxVal());
            Hide();
        }
    }
    if (tag == names::kPlayerIgnore2) {
        if (Stats* value = WantingPlayer<P2_Health>(names::kPlayer2, &HealthOf2)) {
            PlayHealSound();
            value->SetCurrentVal(value->MaxVal());
            Hide();
        }
    }
    // The order of the tests matters: HealComputerCar changes the health as it answers, so the
    // flag must be checked before it is called.
    if (tag == names::kEnemy && isDeathMatch && HealComputerCar<EnemyHealth>(entering)) Hide();
    if (tag == names::kAlly && isDeathMatch && HealComputerCar<AllyHealth>(entering)) Hide();
}

void HealtBoost::PlayHealSound() {
    if (GameObject* first = GameObject::FindWithTag(names::kHealtBoost)) {
        // Overwrites this pick-up's own sound, even with an empty one, in which case nothing
        // plays. Without a tagged object or its HealtBoost the own sound is kept.
        if (const auto* boost = first->GetComponent<HealtBoost>()) audio1 = boost->audio1;
    }
    if (!audio1) return;
    if (auto* source = GetComponent<AudioSource>()) source->PlayOneShot(audio1);
}

void HealtBoost::Hide() {
    if (MeshRenderer* model = mesh.Get()) model->SetEnabled(false);
    if (MeshRenderer* shade = shadow.Get()) shade->SetEnabled(false);
    Destroy(gameObject(), kRemovalDelay);  // a later take keeps the first removal time
}

CARCOMBAT_COMPONENT(HealtBoost);
