#pragma once
// The fire pick-up: three fire stains for the car that takes it. Player one gets FirePowerUp,
// player two FirePowerUpP2, an ally car FirePowerUpAllyAI and an enemy car FirePowerUpEnemyAI,
// the computer cars only where the non-survival rule holds. The players and the allies drop
// `stain` (which burns red cars), the enemies `enemyStain` (which burns the players and the blue
// cars).
#include "combat/PowerUp/DroppedItem.h"

class OnTriggerFire : public DroppedPickUp {
public:
    /// This pick-up has granted its item.
    bool funcP = false;
    /// The stain of the players and the allies (MacchiaFuoco), and of the enemies (MacchiaFuocoEnemy).
    platform::TemplateRef stain;
    platform::TemplateRef enemyStain;
    /// Set by the non-survival rule: computer cars may take it.
    bool isDeathMatch = false;

    /// Stains a granted item holds.
    static constexpr int kCharges = 3;

    static void Reflect(platform::Fields<OnTriggerFire>& f) {
        using C = OnTriggerFire;
        f.field("funcP", &C::funcP)
            .field("stain", &C::stain)
            .field("enemyStain", &C::enemyStain)
            .field("audio1", &C::audio1)
            .field("audio2", &C::audio2)
            .field("isDeathMatch", &C::isDeathMatch);
    }

protected:
    bool& UsedFlag() override { return funcP; }
    bool& DeathMatchFlag() override { return isDeathMatch; }
    void GrantPlayerOne(platform::GameObject& body) override;
    void GrantPlayerTwo(platform::GameObject& body) override;
    void GrantAlly(platform::GameObject& carCollider) override;
    void GrantEnemy(platform::GameObject& carCollider) override;
};
