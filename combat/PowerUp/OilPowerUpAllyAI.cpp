/*
 * Tells the ally car's oil item its pick-up tag and reads the same stain template as the players'
 * oil, or null without an OnTriggerOil.
 */
#include "combat/PowerUp/OilPowerUpAllyAI.h"

#include "combat/PowerUp/OnTriggerOil.h"
#include "common/Names.h"

const char* OilPowerUpAllyAI::PickUpTag() const {
    return names::kPowerUpOil;
}

const platform::TemplateRef* OilPowerUpAllyAI::TemplateOn(const platform::GameObject& pickUp) const {
    const auto* found = pickUp.GetComponent<OnTriggerOil>();
    return found != nullptr ? &found->oil : nullptr;
}

CARCOMBAT_COMPONENT(OilPowerUpAllyAI);
