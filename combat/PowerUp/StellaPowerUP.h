#pragma once
// The star of player one: for 10 s the health of the car tagged "Player" is held at its value at
// the moment of use, and once it has risen above that value (a health pick-up during the star)
// it is lifted to the maximum and stays there. The icon is "StarInvincibility"; the assets are
// those of the star pick-up ("PowerUpStella"). Barrels test for this component on the body: it is
// there from the grant to the end of the frame of its effect end.
#include "combat/PowerUp/HealthHoldItem.h"

class StellaPowerUP : public HealthHoldItem<PlayerOneItemSide> {
public:
    static void Reflect(platform::Fields<StellaPowerUP>& f) { ReflectTimed(f); }

protected:
    const char* IconName() const override { return "StarInvincibility"; }
    const char* PickUpTag() const override;
    float Held(float now, const Stats& value) const override;
};
