#pragma once
// The oil stain of the players and the allies: a red car ("Enemy") that drives into it during
// its first 6.4 s spins for 3.5 s. Players and blue cars pass over it.
#include "combat/PowerUp/OilStain.h"

class MacchiaOlio : public OilStain {
public:
    /// The spin of the red car whose collider entered.
    platform::Routine Slittamento(platform::Ref<platform::Collider> other);

    static void Reflect(platform::Fields<MacchiaOlio>& f) { ReflectStain(f); }

protected:
    void React(platform::Collider& other) override;
};
