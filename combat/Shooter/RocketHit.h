#pragma once
// What the four rockets' hit scripts share: a hit script whose hostile hit takes 45, whose hit
// effect lasts 1 s, and which removes its rocket (the object named by `rocket`, its own root in the
// templates) 0.1 s after a hit. Until then the rocket is still there, and every new contact is
// handled again: a hostile car touched twice in that time takes 45 twice.
#include "combat/Shooter/HitScript.h"

class RocketHit : public HitScript {
public:
    /// The rocket object that a hit removes, set in the template.
    platform::Ref<platform::GameObject> rocket;

    /// Health points a rocket takes.
    static constexpr int kRocketDamage = 45;
    /// Seconds of game time a rocket's hit effect lasts.
    static constexpr float kBlastLife = 1.0f;
    /// Seconds of game time between a hit and the rocket's removal.
    static constexpr float kRemovalDelay = 0.1f;

protected:
    int Damage() const override { return kRocketDamage; }
    float EffectLife() const override { return kBlastLife; }
    float RemovalDelay() const override { return kRemovalDelay; }
    bool HitsOnce() const override { return false; }
    platform::GameObject* Projectile() override { return rocket.Get(); }

    template <class T>
    static void ReflectRocket(platform::Fields<T>& f) {
        f.field("rocket", &T::rocket).field("explosionEffect", &T::explosionEffect);
    }
};
