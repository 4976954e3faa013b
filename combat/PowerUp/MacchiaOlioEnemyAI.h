#pragma once
// The oil stain of the enemies: a blue car ("Ally") or either player's body ("PlayerIgnore",
// "PlayerIgnore2") that drives into it during its first 6.4 s spins for 3.5 s; a spun player
// cannot steer or accelerate meanwhile. Red cars pass over it.
#include "combat/PowerUp/OilStain.h"

class MacchiaOlioEnemyAI : public OilStain {
public:
    /// The spin of the blue car whose collider entered.
    platform::Routine Slittamento(platform::Ref<platform::Collider> other);
    /// The spin of player one's (two's) car whose body entered.
    platform::Routine SlittamentoPlayer(platform::Ref<platform::Collider> other);
    platform::Routine SlittamentoPlayer2(platform::Ref<platform::Collider> other);

    static void Reflect(platform::Fields<MacchiaOlioEnemyAI>& f) { ReflectStain(f); }

protected:
    void React(platform::Collider& other) override;
};
