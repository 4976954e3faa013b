#pragma once
// The star of player two: for 10 s the health of the car tagged "Player2" is held at its value at
// the moment of use, as the armour holds it (no lift to the maximum). The icon is
// "StarInvincibility"; the assets are those of the star pick-up ("PowerUpStella").
#include "combat/PowerUp/HealthHoldItem.h"

class StellaPowerUPP2 : public HealthHoldItem<PlayerTwoItemSide> {
public:
    static void Reflect(platform::Fields<StellaPowerUPP2>& f) { ReflectTimed(f); }

protected:
    const char* IconName() const override { return "StarInvincibility"; }
    const char* PickUpTag() const override;
};
