/*
 * Finds player two's fire pick-up by the tag player one uses and reads the same `stain` field.
 */
#include "combat/PowerUp/FirePowerUpP2.h"

#include "combat/PowerUp/OnTriggerFire.h"
#include "common/Names.h"

const char* FirePowerUpP2::PickUpTag() const {
    return names::kPowerUpFire;
}

const platform::TemplateRef* FirePowerUpP2::TemplateOn(const platform::GameObject& pickUp) const {
    const auto* firePickUp = pickUp.GetComponent<OnTriggerFire>();
    // The pointer leads into the pick-up's component and must not outlive it.
    return firePickUp != nullptr ? &firePickUp->stain : nullptr;
}

CARCOMBAT_COMPONENT(FirePowerUpP2);
