#pragma once
// The player items that hold their car's health through the effect (the armour and the star):
// the use takes in the health value of the car (s) and every effect step writes it back, so
// damage taken during the effect is undone in the next frame, and so is healing. The star of
// player one lifts the value to the maximum instead once it has risen above s. The effect object
// goes 10 s after the use.
// The health is that of the player's car root (Health for player one, P2_Health for player two),
// found by the car's tag at the use and again only when the one found is gone.
#include "cars/PlayerScript/Health.h"
#include "cars/PlayerScript/P2_Health.h"
#include "combat/PowerUp/TimedPowerUp.h"

/// The health value of a side's car.
template <class Side>
struct SideHealth;
template <>
struct SideHealth<PlayerOneItemSide> {
    using Type = Health;
    static Stats& Value(Health& h) { return h.health; }
};
template <>
struct SideHealth<PlayerTwoItemSide> {
    using Type = P2_Health;
    static Stats& Value(P2_Health& h) { return h.healthP2; }
};

template <class Side>
class HealthHoldItem : public TimedPlayerItem<Side> {
protected:
    using HealthType = typename SideHealth<Side>::Type;

    float EffectLife() const override { return timed::kEffectSeconds; }
    void Capture() override;
    void EffectStep() override;
    /// The value the effect step writes, given the value now (default: s).
    virtual float Held(float now, const Stats& value) const;

private:
    /// The car's health value, or null without a car or a health.
    Stats* Value();

    platform::Ref<HealthType> health_;
};

extern template class HealthHoldItem<PlayerOneItemSide>;
extern template class HealthHoldItem<PlayerTwoItemSide>;
