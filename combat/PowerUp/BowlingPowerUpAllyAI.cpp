/*
 * Names the pick-up tag and the template field that the item's asset check falls back on when the
 * grant brought an ally car no ball.
 */
#include "combat/PowerUp/BowlingPowerUpAllyAI.h"

#include "combat/PowerUp/OnTriggerBowling.h"
#include "common/Names.h"

const char* BowlingPowerUpAllyAI::PickUpTag() const {
    return names::kPowerUpBowling;
}

const platform::TemplateRef* BowlingPowerUpAllyAI::TemplateOn(const platform::GameObject& pickUp) const {
    const auto* found = pickUp.GetComponent<OnTriggerBowling>();
    return found != nullptr ? &found->bowling : nullptr;
}

CARCOMBAT_COMPONENT(BowlingPowerUpAllyAI);
