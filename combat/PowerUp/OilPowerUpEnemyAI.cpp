/*
 * Tells the enemy car's oil item its pick-up tag and reads oilEnemyAI, not the players' oil, or
 * null without an OnTriggerOil.
 */
#include "combat/PowerUp/OilPowerUpEnemyAI.h"

#include "combat/PowerUp/OnTriggerOil.h"
#include "common/Names.h"

const char* OilPowerUpEnemyAI::PickUpTag() const {
    return names::kPowerUpOil;
}

const platform::TemplateRef* OilPowerUpEnemyAI::TemplateOn(const platform::GameObject& pickUp) const {
    const auto* found = pickUp.GetComponent<OnTriggerOil>();
    return found != nullptr ? &found->oilEnemyAI : nullptr;
}

CARCOMBAT_COMPONENT(OilPowerUpEnemyAI);
