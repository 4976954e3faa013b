#pragma once
// The oil pick-up: three oil stains for the car that takes it. Player one gets OilPowerUp, player
// two OilPowerUpP2, an ally car OilPowerUpAllyAI and an enemy car OilPowerUpEnemyAI, the computer
// cars only where the non-survival rule holds. The players and the allies drop `oil` (which spins
// red cars), the enemies `oilEnemyAI` (which spins the players and the blue cars).
#include "combat/PowerUp/DroppedItem.h"

class OnTriggerOil : public DroppedPickUp {
public:
    /// This pick-up has granted its item.
    bool funcL = false;
    /// The stain of the players and the allies (MacchiaOlio), and of the enemies (MacchiaOlioEnemyAI).
    platform::TemplateRef oil;
    platform::TemplateRef oilEnemyAI;
    /// Set by the non-survival rule: computer cars may take it.
    bool isDeathMatch = false;

    /// Stains a granted item holds.
    static constexpr int kCharges = 3;

    static void Reflect(platform::Fields<OnTriggerOil>& f) {
        using C = OnTriggerOil;
        f.field("funcL", &C::funcL)
            .field("oil", &C::oil)
            .field("oilEnemyAI", &C::oilEnemyAI)
            .field("audio1", &C::audio1)
            .field("audio2", &C::audio2)
            .field("isDeathMatch", &C::isDeathMatch);
    }

protected:
    bool& UsedFlag() override { return funcL; }
    bool& DeathMatchFlag() override { return isDeathMatch; }
    void GrantPlayerOne(platform::GameObject& body) override;
    void GrantPlayerTwo(platform::GameObject& body) override;
    void GrantAlly(platform::GameObject& carCollider) override;
    void GrantEnemy(platform::GameObject& carCollider) override;
};
