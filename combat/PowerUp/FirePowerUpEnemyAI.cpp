/*
 * Gives the enemies' fire item the shared fire pick-up tag, but reads another stain from it.
 */
#include "combat/PowerUp/FirePowerUpEnemyAI.h"

#include "combat/PowerUp/OnTriggerFire.h"
#include "common/Names.h"

const char* FirePowerUpEnemyAI::PickUpTag() const {
    return names::kPowerUpFire;
}

const platform::TemplateRef* FirePowerUpEnemyAI::TemplateOn(const platform::GameObject& pickUp) const {
    const auto* found = pickUp.GetComponent<OnTriggerFire>();
    // Takes `enemyStain`, not `stain`: one pick-up carries both, and the taker's class decides
    // which is dropped.
    return found != nullptr ? &found->enemyStain : nullptr;
}

CARCOMBAT_COMPONENT(FirePowerUpEnemyAI);
