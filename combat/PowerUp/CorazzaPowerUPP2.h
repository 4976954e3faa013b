#pragma once
// The armour of player two: for 10 s the health of the car tagged "Player2" is held at its value at the
// moment of use. The icon is "Shield"; the assets are those of the armour pick-up
// ("PowerUpCorazza").
#include "combat/PowerUp/HealthHoldItem.h"

class CorazzaPowerUPP2 : public HealthHoldItem<PlayerTwoItemSide> {
public:
    static void Reflect(platform::Fields<CorazzaPowerUPP2>& f) { ReflectTimed(f); }

protected:
    const char* IconName() const override { return "Shield"; }
    const char* PickUpTag() const override;
};
