#pragma once
// The health of a red computer car. It is rammed by the players' bodies and by ally cars, always
// at the rammer's speed; uccisore remembers the car whose ram (or player weapon) counts as the
// kill, and in deathmatch a player's knock-out adds to that player's kills.
#include "cars/EnemyScript/ComputerCarHealth.h"

class EnemyHealth : public ComputerCarHealth {
public:
    /// The root of the car that last rammed this car or hit it with a player weapon.
    platform::Ref<platform::GameObject> uccisore;

    void OnCollisionEnter(const platform::Collision& collision) override;

    static void Reflect(platform::Fields<EnemyHealth>& f) {
        using C = EnemyHealth;
        f.field("hasExploded", &C::hasExploded)
            .field("explosion", &C::explosion)
            .field("prefab", &C::prefab)
            .field("maxHealth", &C::maxHealth)
            .field("currentHealth", &C::currentHealth)
            .field("frag", &C::frag)
            .field("currentR", &C::currentR)
            .field("uccisore", &C::uccisore);
    }

protected:
    bool DriverSaysDeathMatch() const override;
    void CreditKnockOut() override;
};
