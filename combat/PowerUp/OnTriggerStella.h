#pragma once
// The star pick-up: player one gets StellaPowerUP, player two StellaPowerUPP2, and a computer car
// of either side StellaPowerUPAlly, the last only where the non-survival rule holds. The grant
// hands the item one charge and the effect template, and a player's item both sounds.
#include "combat/PowerUp/TimedPowerUp.h"

class OnTriggerStella : public TimedPickUp {
public:
    /// Set by the non-survival rule: computer cars may take it.
    bool isDeathMatch = false;

    static void Reflect(platform::Fields<OnTriggerStella>& f) {
        using C = OnTriggerStella;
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
