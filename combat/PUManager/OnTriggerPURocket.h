#pragma once
// The rocket pick-up: a pick-up trigger whose item is the rocket launcher of the car that takes it
// - RocketShooter for player one, RocketShooterP2 for player two, RocketShooterAllyAI for a
// computer car - with 10 rockets of that car's kind and, for the players, the grant and launch
// sounds.
#include "combat/PUManager/ProjectilePickUp.h"

class OnTriggerPURocket : public ProjectilePickUp {
public:
    /// This pick-up has granted its launcher.
    bool funcR = false;

    /// Rockets a granted launcher holds.
    static constexpr int kAmmo = 10;

    static void Reflect(platform::Fields<OnTriggerPURocket>& f) {
        using C = OnTriggerPURocket;
        f.field("funcR", &C::funcR)
            .field("projectile", &C::projectile)
            .field("projectileP2", &C::projectileP2)
            .field("projectileAllyAI", &C::projectileAllyAI)
            .field("projectileEnemyAI", &C::projectileEnemyAI)
            .field("audio1", &C::audio1)
            .field("audio2", &C::audio2)
            .field("isDeathMatch", &C::isDeathMatch);
    }

protected:
    bool& UsedFlag() override { return funcR; }
    void GrantPlayerOne(platform::GameObject& body) override;
    void GrantPlayerTwo(platform::GameObject& body) override;
    void GrantAlly(platform::GameObject& carCollider) override;
    void GrantEnemy(platform::GameObject& carCollider) override;
};
