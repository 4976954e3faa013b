/*
 * Finds player one's fire pick-up by its tag and takes the stain to drop from its OnTriggerFire.
 */
#include "combat/PowerUp/FirePowerUp.h"

#include "combat/PowerUp/OnTriggerFire.h"
#include "common/Names.h"

const char* FirePowerUp::PickUpTag() const {
    return names::kPowerUpFire;
}

const platform::TemplateRef* FirePowerUp::TemplateOn(const platform::GameObject& pickUp) const {
    const auto* firePickUp = pickUp.GetComponent<OnTriggerFire>();
    // Points into the pick-up's component, so it is valid only while that exists.
    return firePickUp != nullptr ? &firePickUp->stain : nullptr;
}

CARCOMBAT_COMPONENT(FirePowerUp);
