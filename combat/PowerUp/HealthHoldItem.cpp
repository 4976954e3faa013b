/*
 * Freezes the health of a player's car during an effect. Capture stores the value in s, and each
 * EffectStep writes back what Held returns, both reaching the health through Value.
 */
#include "combat/PowerUp/HealthHoldItem.h"

using namespace platform;

template <class Side>
Stats* HealthHoldItem<Side>::Value() {
    // Looks the car up only while no live health is held, so a replaced car is picked up in a
    // later step.
    if (!health_) {
        GameObject* car = GameObject::FindWithTag(Side::kCar);
        health_ = car != nullptr ? car->GetComponent<HealthType>() : nullptr;
    }
    HealthType* health = health_.Get();
    return health != nullptr ? &SideHealth<Side>::Value(*health) : nullptr;
}

template <class Side>
void HealthHoldItem<Side>::Capture() {
    // Without a health, s keeps its earlier value.
    if (Stats* value = Value()) this->s = value->CurrentVal();
}

template <class Side>
void HealthHoldItem<Side>::EffectStep() {
    if (Stats* value = Value()) value->SetCurrentVal(Held(value->CurrentVal(), *value));
}

template <class Side>
float HealthHoldItem<Side>::Held(float /*now*/, const Stats& /*value*/) const {
    // With s at 60, a drop to 45 and a rise to 80 both end at 60; a subclass overrides this to let
    // some values through.
    return this->s;
}

template class HealthHoldItem<PlayerOneItemSide>;
template class HealthHoldItem<PlayerTwoItemSide>;
