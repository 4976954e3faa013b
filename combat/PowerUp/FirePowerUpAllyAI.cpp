/*
 * Gives the allies' fire item its pick-up tag and the same `stain` field that the players' items
 * read.
 */
#include "combat/PowerUp/FirePowerUpAllyAI.h"

#include "combat/PowerUp/OnTriggerFire.h"
#include "common/Names.h"

const char* FirePowerUpAllyAI::PickUpTag() const {
    return names::kPowerUpFire;
}

const platform::TemplateRef* FirePowerUpAllyAI::TemplateOn(const platform::GameObject& pickUp) const {
    const auto* found = pickUp.GetComponent<OnTriggerFire>();
    // Null when the pick-up has no OnTriggerFire; otherwise a pointer into that component.
    return found != nullptr ? &found->stain : nullptr;
}

CARCOMBAT_COMPONENT(FirePowerUpAllyAI);
