#pragma once
// Player one's bowling ball: three presses of "Fire1" of InputManager throw three balls from
// "MirinoRear" of the car tagged "Player", each with an impulse of 50 along that point's forward
// direction (backward), each removed 10 s after it is made. The icon is "GiantBall" on "_UI".
#include "combat/PowerUp/DroppedItem.h"
#include "platform/ui/Text.h"

class BowlingPowerUp : public DroppedPlayerItem<PlayerOneItemSide> {
public:
    /// The ball to throw, from the grant.
    platform::TemplateRef bowling;
    /// The rear aim point, fetched at set-up.
    platform::Ref<platform::GameObject> cam;
    /// The ammo count, fetched at set-up.
    platform::Ref<platform::Text> count;
    /// Charges granted (the pick-up writes 3), and left.
    int ammo = 3;
    int currentAmmo = 0;
    /// This item's icon, and "NO-Powerup".
    platform::Ref<platform::GameObject> icone;
    platform::Ref<platform::GameObject> icone2;
    /// Grant and throw sounds, from the grant.
    platform::AudioClipRef audio1;
    platform::AudioClipRef audio2;
    /// The first-frame set-up is still to run.
    bool set = true;
    /// The axis table, fetched at set-up.
    platform::Ref<InputManager> input;
    /// One throw per press.
    bool alreadyShot = false;

    static void Reflect(platform::Fields<BowlingPowerUp>& f) {
        using C = BowlingPowerUp;
        f.field("bowling", &C::bowling)
            .field("cam", &C::cam)
            .field("count", &C::count)
            .field("ammo", &C::ammo)
            .field("currentAmmo", &C::currentAmmo)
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
    Cargo Load() override { return {bowling, audio1, audio2, cam}; }
    const char* IconName() const override { return "GiantBall"; }
    const char* PickUpTag() const override;
    const platform::TemplateRef* TemplateOn(const platform::GameObject& pickUp) const override;
    float Impulse() const override { return dropped::kThrowImpulse; }
    float CopyLife() const override { return dropped::kCopyLife; }
};
