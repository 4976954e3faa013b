/*
 * Names the pick-up tag and the template field that DroppedPlayerItem falls back on when player
 * two's grant left something empty.
 */
#include "combat/PowerUp/BowlingPowerUpP2.h"

#include "combat/PowerUp/OnTriggerBowling.h"
#include "common/Names.h"

const char* BowlingPowerUpP2::PickUpTag() const {
    return names::kPowerUpBowling;
}

const platform::TemplateRef* BowlingPowerUpP2::TemplateOn(const platform::GameObject& pickUp) const {
    const auto* found = pickUp.GetComponent<OnTriggerBowling>();
    return found != nullptr ? &found->bowling : nullptr;
}

CARCOMBAT_COMPONENT(BowlingPowerUpP2);
