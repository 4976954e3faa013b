#pragma once
// The fire stain of the players and the allies: every collider of a red car ("Enemy") that enters
// it costs that car 40 through its EnemyHealth.
#include "combat/PowerUp/FireStain.h"

class MacchiaFuoco : public FireStain {
protected:
    Targets Burns() const override { return {true, false, false}; }
};
