#pragma once
// The armour of player one: for 10 s the health of the car tagged "Player" is held at its value at the
// moment of use. The icon is "Shield"; the assets are those of the armour pick-up
// ("PowerUpCorazza").
#include "combat/PowerUp/HealthHoldItem.h"

class CorazzaPowerUP : public HealthHoldItem<PlayerOneItemSide> {
public:
    static void Reflect(platform::Fields<CorazzaPowerUP>& f) { ReflectTimed(f); }

protected:
    const char* IconName() const override { return "Shield"; }
    const char* PickUpTag() const override;
};
