#pragma once
// The rocket launcher of any computer car, ally or enemy: an AI item that fires one rocket when
// its use delay has run out (strictly below 0) while its car's driver has the target in sight
// (enemyF), and draws a new delay of 1 to 9 whole seconds with every rocket (Attesa). So its
// rockets are never less than a second apart; there is no fire-rate limit besides. No sound, count
// or icon; the slot frees in the frame after its last rocket.
#include "combat/PUManager/AIItem.h"
#include "platform/core/GameObject.h"

class RocketShooterAllyAI : public AIItem {
public:
    float projectileForce = 100.0f;
    /// The rocket, set by the pick-up.
    platform::TemplateRef projectile;
    /// The aim point "Mirino" of the car root, set by the pick-up.
    platform::Ref<platform::Transform> cam;
    /// The car collider object that holds the item, set by the pick-up.
    platform::Ref<platform::GameObject> allyAI;
    /// Rockets granted (the pick-up sets its own number), and left.
    int ammo = 10;
    int currentAmmo = 0;
    /// Seconds of use delay left.
    float attesaCasuale = 0.0f;

    static void Reflect(platform::Fields<RocketShooterAllyAI>& f) {
        using C = RocketShooterAllyAI;
        f.field("projectileForce", &C::projectileForce)
            .field("projectile", &C::projectile)
            .field("cam", &C::cam)
            .field("allyAI", &C::allyAI)
            .field("ammo", &C::ammo)
            .field("currentAmmo", &C::currentAmmo)
            .field("attesaCasuale", &C::attesaCasuale);
    }

protected:
    Parts Own() override { return {&ammo, currentAmmo, attesaCasuale, allyAI}; }
    bool ReadyToUse(const CombatDriver& driver) override;
    void Use() override;
};
