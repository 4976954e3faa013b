/*
 * Tells the shared drop code which pick-up tag to search and which field there holds the ally car,
 * for a grant that left something empty.
 */
#include "combat/PowerUp/AllyCarItem.h"

#include "combat/PowerUp/OnTriggerAllyAI.h"
#include "common/Names.h"

template <class Side>
const char* AllyCarItem<Side>::PickUpTag() const {
    return names::kPowerUpAllyAI;
}

template <class Side>
const platform::TemplateRef* AllyCarItem<Side>::TemplateOn(const platform::GameObject& pickUp) const {
    const auto* found = pickUp.GetComponent<OnTriggerAllyAI>();
    return found != nullptr ? &found->allyCarPrefab : nullptr;
}

// The header declares both instantiations extern, so they must be made here.
template class AllyCarItem<PlayerOneItemSide>;
template class AllyCarItem<PlayerTwoItemSide>;
