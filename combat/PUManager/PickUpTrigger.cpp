/*
 * Decides who receives a pick-up when a collider enters it, and keeps the books of the grant.
 * OnTriggerEnter looks for a holder with a free slot, Take marks pick-up and slot as taken, and
 * the derived class then adds its item. The used flag links the four tests: once Take sets it, the
 * later ones fail in the same call.
 */
#include "combat/PUManager/PickUpTrigger.h"

#include "combat/PUManager/PUManager.h"
#include "common/MatchObject.h"
#include "common/Names.h"

using namespace platform;

namespace {
/// The free slot of this object, or null when it has none or it is full.
PUManager* FreeSlot(GameObject* holder) {
    PUManager* slot = PUManager::On(holder);
    return slot != nullptr && !slot->funcPU ? slot : nullptr;
}
}  // namespace

void PickUpTrigger::OnTriggerEnter(Collider& other) {
    const bool computerCars = GrantsComputerCars();
    if (computerCars && match::ComputerCarsTakePickUps()) DeathMatchFlag() = true;
    GameObject& entering = other.gameObject();
    const std::string& tag = entering.tag();

    if (tag == names::kPlayerIgnore && !UsedFlag()) {
        GameObject* body = GameObject::FindWithTag(names::kPlayerIgnore);
        // The slot tested is that of the body the item will be added to, not of the collider that
        // entered, so slot and item stay on one object.
        if (PUManager* slot = FreeSlot(body)) {
            Take(*slot);
            GrantPlayerOne(*body);
        }
    }
    if (tag == names::kPlayerIgnore2 && !UsedFlag()) {
        GameObject* body = GameObject::FindWithTag(names::kPlayerIgnore2);
        if (PUManager* slot = FreeSlot(body)) {
            Take(*slot);
            GrantPlayerTwo(*body);
        }
    }
    if (!computerCars) return;
    if (tag == names::kAlly && DeathMatchFlag() && !UsedFlag()) {
        if (PUManager* slot = FreeSlot(&entering)) {
            Take(*slot);
            GrantAlly(entering);
        }
    }
    if (tag == names::kEnemy && DeathMatchFlag() && !UsedFlag()) {
        if (PUManager* slot = FreeSlot(&entering)) {
            Take(*slot);
            GrantEnemy(entering);
        }
    }
}

void PickUpTrigger::Take(PUManager& slot) {
    UsedFlag() = true;
    slot.funcPU = true;
    // The delay keeps this pick-up alive while the grant called next copies its templates and
    // sounds.
    Destroy(gameObject(), kRemovalDelay);
}

Transform* PickUpTrigger::AimPointOf(GameObject& carCollider, const char* aimPoint) {
    // Aim points hang below the car root, one level above the collider; a collider without a
    // parent yields null.
    Transform* car = carCollider.transform().parent();
    return car != nullptr ? car->Find(aimPoint) : nullptr;
}
