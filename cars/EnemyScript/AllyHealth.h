#pragma once
// The health of a blue computer car: rammed by red cars at their speed, with no kill credit.
#include "cars/EnemyScript/ComputerCarHealth.h"

class AllyHealth : public ComputerCarHealth {
public:
    void OnCollisionEnter(const platform::Collision& collision) override;

    static void Reflect(platform::Fields<AllyHealth>& f) {
        using C = AllyHealth;
        f.field("hasExploded", &C::hasExploded)
            .field("explosion", &C::explosion)
            .field("prefab", &C::prefab)
            .field("maxHealth", &C::maxHealth)
            .field("currentHealth", &C::currentHealth)
            .field("frag", &C::frag)
            .field("currentR", &C::currentR);
    }

protected:
    bool DriverSaysDeathMatch() const override;
};
