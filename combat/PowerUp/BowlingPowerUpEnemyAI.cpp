/*
 * Names the pick-up tag and the template field that DroppedAIItem falls back on when the grant
 * brought an enemy car no ball.
 */
#include "combat/PowerUp/BowlingPowerUpEnemyAI.h"

#include "combat/PowerUp/OnTriggerBowling.h"
#include "common/Names.h"

const char* BowlingPowerUpEnemyAI::PickUpTag() const {
    return names::kPowerUpBowling;
}

const platform::TemplateRef* BowlingPowerUpEnemyAI::TemplateOn(const platform::GameObject& pickUp) const {
    const auto* found = pickUp.GetComponent<OnTriggerBowling>();
    return found != nullptr ? &found->bowling : nullptr;
}

CARCOMBAT_COMPONENT(BowlingPowerUpEnemyAI);
