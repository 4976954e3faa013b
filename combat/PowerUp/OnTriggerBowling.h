#pragma once
// The bowling pick-up: three balls for the car that takes it. Player one gets BowlingPowerUp,
// player two BowlingPowerUpP2, an ally car BowlingPowerUpAllyAI and an enemy car
// BowlingPowerUpEnemyAI, the computer cars only where the non-survival rule holds. Every ball, of
// either side, is the one template `bowling`; it acts only through its physics.
#include "combat/PowerUp/DroppedItem.h"

class OnTriggerBowling : public DroppedPickUp {
public:
    /// This pick-up has granted its item.
    bool funcS = false;
    /// The ball, with a rigid body at its root.
    platform::TemplateRef bowling;
    /// Set by the non-survival rule: computer cars may take it.
    bool isDeathMatch = false;

    /// Balls a granted item holds.
    static constexpr int kCharges = 3;

    static void Reflect(platform::Fields<OnTriggerBowling>& f) {
        using C = OnTriggerBowling;
        f.field("funcS", &C::funcS)
            .field("bowling", &C::bowling)
            .field("audio1", &C::audio1)
            .field("audio2", &C::audio2)
            .field("isDeathMatch", &C::isDeathMatch);
    }

protected:
    bool& UsedFlag() override { return funcS; }
    bool& DeathMatchFlag() override { return isDeathMatch; }
    void GrantPlayerOne(platform::GameObject& body) override;
    void GrantPlayerTwo(platform::GameObject& body) override;
    void GrantAlly(platform::GameObject& carCollider) override;
    void GrantEnemy(platform::GameObject& carCollider) override;
};
