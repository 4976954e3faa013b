#pragma once
// The machine-gun pick-up: a pick-up trigger whose item is the gun of the car that takes it -
// Shooter for player one, ShooterP2 for player two, ShooterAllyAI for a computer car - with 40
// bullets of that car's kind and, for the players, the grant and shot sounds.
#include "combat/PUManager/ProjectilePickUp.h"

class OnTriggerPUShot : public ProjectilePickUp {
public:
    /// This pick-up has granted its gun.
    bool funcS = false;

    /// Bullets a granted gun holds.
    static constexpr int kAmmo = 40;

    static void Reflect(platform::Fields<OnTriggerPUShot>& f) {
        using C = OnTriggerPUShot;
        f.field("projectile", &C::projectile)
            .field("projectileP2", &C::projectileP2)
            .field("projectileAllyAI", &C::projectileAllyAI)
            .field("projectileEnemyAI", &C::projectileEnemyAI)
            .field("audio1", &C::audio1)
            .field("audio2", &C::audio2)
            .field("funcS", &C::funcS)
            .field("isDeathMatch", &C::isDeathMatch);
    }

protected:
    bool& UsedFlag() override { return funcS; }
    void GrantPlayerOne(platform::GameObject& body) override;
    void GrantPlayerTwo(platform::GameObject& body) override;
    void GrantAlly(platform::GameObject& carCollider) override;
    void GrantEnemy(platform::GameObject& carCollider) override;
};
