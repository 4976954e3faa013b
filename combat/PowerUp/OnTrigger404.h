#pragma once
// The 404 stealth pick-up: player one gets PowerUP404, player two PowerUP404P2; where the
// non-survival rule holds, a blue car gets PowerUP404AllyAI and a red car PowerUP404EnemyAI. The
// grant hands the item one charge and the effect template, and a player's item both sounds.
#include "combat/PowerUp/TimedPowerUp.h"

class OnTrigger404 : public TimedPickUp {
public:
    /// Set by the non-survival rule: computer cars may take it.
    bool isDeathMatch = false;

    static void Reflect(platform::Fields<OnTrigger404>& f) {
        using C = OnTrigger404;
        f.field("funcA", &C::funcA)
            .field("effetto", &C::effetto)
            .field("audio1", &C::audio1)
            .field("audio2", &C::audio2)
            .field("isDeathMatch", &C::isDeathMatch);
    }

protected:
    bool& DeathMatchFlag() override { return isDeathMatch; }
    void GrantPlayerOne(platform::GameObject& body) override;
    void GrantPlayerTwo(platform::GameObject& body) override;
    void GrantAlly(platform::GameObject& carCollider) override;
    void GrantEnemy(platform::GameObject& carCollider) override;
};
