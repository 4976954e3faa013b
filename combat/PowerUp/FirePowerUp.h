#pragma once
// Player one's fire: three presses of "Fire1" of InputManager leave three fire stains at
// "MirinoRear" of the car tagged "Player"; the item removes each stain 10 s after its drop (the
// removal outlives the spent item). The icon is "BurnTheGround" on "_UI".
#include "combat/PowerUp/DroppedItem.h"
#include "platform/ui/Text.h"

class FirePowerUp : public DroppedPlayerItem<PlayerOneItemSide> {
public:
    /// The stain to drop, from the grant.
    platform::TemplateRef stain;
    platform::Ref<platform::GameObject> cam;
    int ammo = 3;
    int currentAmmo = 0;
    platform::Ref<platform::Text> count;
    platform::Ref<platform::GameObject> icone;
    platform::Ref<platform::GameObject> icone2;
    platform::AudioClipRef audio1;
    platform::AudioClipRef audio2;
    bool set = true;
    platform::Ref<InputManager> input;
    bool alreadyShot = false;

    static void Reflect(platform::Fields<FirePowerUp>& f) {
        using C = FirePowerUp;
        f.field("stain", &C::stain)
            .field("cam", &C::cam)
            .field("ammo", &C::ammo)
            .field("currentAmmo", &C::currentAmmo)
            .field("count", &C::count)
            .field("icone", &C::icone)
            .field("icone2", &C::icone2)
            .field("audio1", &C::audio1)
            .field("audio2", &C::audio2)
            .field("set", &C::set)
            .field("input", &C::input)
            .field("alreadyShot", &C::alreadyShot);
    }

protected:
    Parts Own() override {
        return {input, &count, &cam, &ammo, &currentAmmo, icone, icone2, audio1, set, &alreadyShot};
    }
    Cargo Load() override { return {stain, audio1, audio2, cam}; }
    const char* IconName() const override { return "BurnTheGround"; }
    const char* PickUpTag() const override;
    const platform::TemplateRef* TemplateOn(const platform::GameObject& pickUp) const override;
    float CopyLife() const override { return dropped::kCopyLife; }
};
