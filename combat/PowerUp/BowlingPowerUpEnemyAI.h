#pragma once
// An enemy car's bowling balls: three balls set down at its rear aim point with no push, 1 to 9 s apart
// whatever its driver sees, each removed 10 s after it is made; the slot frees in the frame
// after the third. Its holder field is `enemyAI`.
#include "combat/PowerUp/DroppedItem.h"

class BowlingPowerUpEnemyAI : public DroppedAIItem {
public:
    /// The ball to set down, from the grant.
    platform::TemplateRef bowling;
    /// The rear aim point "MirinoRear" of the car root, set by the pick-up.
    platform::Ref<platform::Transform> cam;
    /// The car's collider object that holds the slot, set by the pick-up.
    platform::Ref<platform::GameObject> enemyAI;
    /// Charges granted (the pick-up writes 3), and left.
    int ammo = 3;
    int currentAmmo = 0;
    /// Seconds of use delay left.
    float attesaCasuale = 0.0f;

    static void Reflect(platform::Fields<BowlingPowerUpEnemyAI>& f) {
        using C = BowlingPowerUpEnemyAI;
        f.field("bowling", &C::bowling)
            .field("cam", &C::cam)
            .field("enemyAI", &C::enemyAI)
            .field("ammo", &C::ammo)
            .field("currentAmmo", &C::currentAmmo)
            .field("attesaCasuale", &C::attesaCasuale);
    }

protected:
    Parts Own() override { return {&ammo, currentAmmo, attesaCasuale, enemyAI}; }
    Cargo Load() override { return {bowling, cam}; }
    const char* PickUpTag() const override;
    const platform::TemplateRef* TemplateOn(const platform::GameObject& pickUp) const override;
    float CopyLife() const override { return dropped::kCopyLife; }
};
