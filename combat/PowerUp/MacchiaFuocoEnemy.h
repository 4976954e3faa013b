#pragma once
// The fire stain of the enemies: every collider of a blue car ("Ally") that enters it costs that
// car 40 through its AllyHealth, and either player's body ("PlayerIgnore", "PlayerIgnore2") 40 of
// its player's health value (clamped at 0 by the value).
#include "combat/PowerUp/FireStain.h"

class MacchiaFuocoEnemy : public FireStain {
protected:
    Targets Burns() const override { return {false, true, true}; }
};
