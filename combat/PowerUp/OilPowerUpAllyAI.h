#pragma once
// An ally car's oil: three oil stains that spin red cars, dropped at its rear aim point 1 to 9 s apart
// whatever its driver sees; the slot frees in the frame after the third. No sound, no count.
#include "combat/PowerUp/DroppedItem.h"

class OilPowerUpAllyAI : public DroppedAIItem {
public:
    /// The stain to drop, from the grant.
    platform::TemplateRef oil;
    /// The rear aim point "MirinoRear" of the car root, set by the pick-up.
    platform::Ref<platform::Transform> cam;
    /// The car's collider object that holds the slot, set by the pick-up.
    platform::Ref<platform::GameObject> allyAI;
    /// Charges granted (the pick-up writes 3), and left.
    int ammo = 3;
    int currentAmmo = 0;
    /// Seconds of use delay left.
    float attesaCasuale = 0.0f;

    static void Reflect(platform::Fields<OilPowerUpAllyAI>& f) {
        using C = OilPowerUpAllyAI;
        f.field("oil", &C::oil)
            .field("cam", &C::cam)
            .field("allyAI", &C::allyAI)
            .field("ammo", &C::ammo)
            .field("currentAmmo", &C::currentAmmo)
            .field("attesaCasuale", &C::attesaCasuale);
    }

protected:
    Parts Own() override { return {&ammo, currentAmmo, attesaCasuale, allyAI}; }
    Cargo Load() override { return {oil, cam}; }
    const char* PickUpTag() const override;
    const platform::TemplateRef* TemplateOn(const platform::GameObject& pickUp) const override;
};
