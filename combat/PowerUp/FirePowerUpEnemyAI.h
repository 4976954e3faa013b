#pragma once
// An enemy car's fire: three fire stains that burn the players and the blue cars, dropped at its
// rear aim point 1 to 9 s apart whatever its driver sees, each removed 10 s after its drop; the
// slot frees in the frame after the third. Its holder field is `enemyAI`.
#include "combat/PowerUp/DroppedItem.h"

class FirePowerUpEnemyAI : public DroppedAIItem {
public:
    /// The stain to drop, from the grant.
    platform::TemplateRef enemyStain;
    /// The rear aim point "MirinoRear" of the car root, set by the pick-up.
    platform::Ref<platform::Transform> cam;
    /// The car's collider object that holds the slot, set by the pick-up.
    platform::Ref<platform::GameObject> enemyAI;
    /// Charges granted (the pick-up writes 3), and left.
    int ammo = 3;
    int currentAmmo = 0;
    /// Seconds of use delay left.
    float attesaCasuale = 0.0f;

    static void Reflect(platform::Fields<FirePowerUpEnemyAI>& f) {
        using C = FirePowerUpEnemyAI;
        f.field("enemyStain", &C::enemyStain)
            .field("cam", &C::cam)
            .field("enemyAI", &C::enemyAI)
            .field("ammo", &C::ammo)
            .field("currentAmmo", &C::currentAmmo)
            .field("attesaCasuale", &C::attesaCasuale);
    }

protected:
    Parts Own() override { return {&ammo, currentAmmo, attesaCasuale, enemyAI}; }
    Cargo Load() override { return {enemyStain, cam}; }
    const char* PickUpTag() const override;
    const platform::TemplateRef* TemplateOn(const platform::GameObject& pickUp) const override;
    float CopyLife() const override { return dropped::kCopyLife; }
};
