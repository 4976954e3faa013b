/*
 * Names the pick-up tag and the template field that DroppedPlayerItem falls back on when player
 * one's grant left something empty.
 */
#include "combat/PowerUp/BowlingPowerUp.h"

#include "combat/PowerUp/OnTriggerBowling.h"
#include "common/Names.h"

const char* BowlingPowerUp::PickUpTag() const {
    return names::kPowerUpBowling;
}

const platform::TemplateRef* BowlingPowerUp::TemplateOn(const platform::GameObject& pickUp) const {
    const auto* found = pickUp.GetComponent<OnTriggerBowling>();
    return found != nullptr ? &found->bowling : nullptr;
}

CARCOMBAT_COMPONENT(BowlingPowerUp);
