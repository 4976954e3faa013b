/*
 * Tells the player's oil item which pick-up tag is its own and where on that pick-up the stain
 * template lies.
 */
#include "combat/PowerUp/OilItem.h"

#include "combat/PowerUp/OnTriggerOil.h"
#include "common/Names.h"

template <class Side>
const char* OilItem<Side>::PickUpTag() const {
    return names::kPowerUpOil;
}

template <class Side>
const platform::TemplateRef* OilItem<Side>::TemplateOn(const platform::GameObject& pickUp) const {
    const auto* oilPickUp = pickUp.GetComponent<OnTriggerOil>();
    // Points into the pick-up's own component, so the pointer holds only while that component
    // exists; null means no OnTriggerOil was there.
    return oilPickUp != nullptr ? &oilPickUp->oil : nullptr;
}

template class OilItem<PlayerOneItemSide>;
template class OilItem<PlayerTwoItemSide>;
