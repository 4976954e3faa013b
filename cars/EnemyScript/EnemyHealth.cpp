/*
 * Converts rams on a red car into damage and remembers who dealt them. OnCollisionEnter picks the
 * rammer by tag, stores its root in uccisore and passes its carspeed to TakeRam; a knock-out that
 * follows reads uccisore back in CreditKnockOut. DriverSaysDeathMatch takes the mode from the
 * EnemyAI on the same object and answers false when there is none.
 */
#include "cars/EnemyScript/EnemyHealth.h"

#include "cars/AI/EnemyAI.h"
#include "cars/Driving/EnemyCarControl.h"
#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "cars/PlayerScript/PlayerHealth.h"
#include "common/Names.h"

using namespace platform;

void EnemyHealth::OnCollisionEnter(const Collision& collision) {
    GameObject* other = collision.gameObject.Get();
    if (other == nullptr || !other->activeInHierarchy()) return;
    const std::string& tag = other->tag();
    // The kill credit goes to whoever rammed, before the damage, so a knock-out by this very ram
    // is credited to it.
    if (tag == names::kPlayerIgnore) {
        uccisore = &other->root();
        if (const auto* rammer = other->GetComponentInParent<TevosCarController>()) TakeRam(rammer->carspeed);
    }
    if (tag == names::kPlayerIgnore2) {
        uccisore = &other->root();
        if (const auto* rammer = other->GetComponentInParent<P2_TevosCarController>())
            TakeRam(rammer->carspeed);
    }
    if (tag == names::kAlly) {
        uccisore = &other->root();
        // Ally cars are looked up through the same EnemyCarControl that AllyHealth uses for red
        // cars, so the tag alone tells the sides apart.
        const auto* rammer = other->GetComponentInParent<EnemyCarControl>();
        if (rammer != nullptr && gameObject().activeInHierarchy()) TakeRam(rammer->carspeed);
    }
}

bool EnemyHealth::DriverSaysDeathMatch() const {
    const auto* driver = GetComponent<EnemyAI>();
    return driver != nullptr && driver->isDeathMatch;
}

// Counts nothing when OfCar yields no PlayerHealth for the stored car.
void EnemyHealth::CreditKnockOut() {
    if (PlayerHealth* killer = PlayerHealth::OfCar(uccisore.Get())) ++killer->kills();
}

CARCOMBAT_COMPONENT(EnemyHealth);
