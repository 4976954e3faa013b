#pragma once
// The machine gun of any computer car, ally or enemy: an AI item that, once its use delay is
// over, fires at the full rate (one bullet every 2 / fireRate seconds of game time) while its
// car's driver has the target in sight (enemyF). It draws no new delay between shots, has no
// sound, count or icon, and frees the car's slot in the frame after its last bullet.
#include "combat/PUManager/AIItem.h"
#include "platform/core/GameObject.h"

class ShooterAllyAI : public AIItem {
public:
    float fireRate = 15.0f;
    float nextTimeToFire = 0.0f;
    /// The bullet, set by the pick-up.
    platform::TemplateRef projectile;
    float projectileForce = 150.0f;
    /// The aim point "Mirino" of the car root, set by the pick-up.
    platform::Ref<platform::Transform> cam;
    /// The car collider object that holds the item, set by the pick-up.
    platform::Ref<platform::GameObject> allyAI;
    /// Bullets granted (the pick-up sets its own number), and left.
    int ammo = 50;
    int currentAmmo = 0;
    /// Seconds of use delay left.
    float attesaCasuale = 0.0f;

    static void Reflect(platform::Fields<ShooterAllyAI>& f) {
        using C = ShooterAllyAI;
        f.field("fireRate", &C::fireRate)
            .field("nextTimeToFire", &C::nextTimeToFire)
            .field("projectile", &C::projectile)
            .field("projectileForce", &C::projectileForce)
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
