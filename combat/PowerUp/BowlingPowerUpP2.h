/*
 * Supplies the fields and settings of player two's ball, while the steps that use them live in
 * PlayerItem and DroppedPlayerItem. Those steps reach the fields through the references and
 * pointers that Own and Load return, so the differing names here don't matter to them.
 */
#pragma once
// Player two's bowling ball: BowlingPowerUp with "Fire1" of P2_InputManager, "MirinoRear" of the
// car tagged "Player2", the slot of the body tagged "PlayerIgnore2" and the "_UI_P2" HUD. Its
// fields end in "P2" where player one's do not.
#include "combat/PowerUp/DroppedItem.h"
#include "platform/ui/Text.h"

class BowlingPowerUpP2 : public DroppedPlayerItem<PlayerTwoItemSide> {
public:
    platform::TemplateRef bowling;
    platform::Ref<platform::GameObject> camP2;
    platform::Ref<platform::Text> countP2;
    // The grant overwrites this default with the pick-up's charges.
    int ammo = 3;
    int currentAmmoP2 = 0;
    platform::Ref<platform::GameObject> iconeP2;
    platform::Ref<platform::GameObject> icone2P2;
    platform::AudioClipRef audio1;
    platform::AudioClipRef audio2;
    bool setP2 = true;
    platform::Ref<P2_InputManager> inputP2;
    // Holding the button throws one ball: the latch opens again only after "Fire1" has read
    // exactly 0.0.
    bool alreadyShotP2 = false;

    static void Reflect(platform::Fields<BowlingPowerUpP2>& f) {
        using C = BowlingPowerUpP2;
        f.field("bowling", &C::bowling)
            .field("camP2", &C::camP2)
            .field("countP2", &C::countP2)
            .field("ammo", &C::ammo)
            .field("currentAmmoP2", &C::currentAmmoP2)
            .field("iconeP2", &C::iconeP2)
            .field("icone2P2", &C::icone2P2)
            .field("audio1", &C::audio1)
            .field("audio2", &C::audio2)
            .field("setP2", &C::setP2)
            .field("inputP2", &C::inputP2)
            .field("alreadyShotP2", &C::alreadyShotP2);
    }

protected:
    Parts Own() override {
        // Filled by position: iconeP2 and icone2P2 share a type, so swapping them would still
        // compile but switch the wrong icons.
        return {inputP2, &countP2, &camP2, &ammo, &currentAmmoP2,
                iconeP2, icone2P2, audio1, setP2, &alreadyShotP2};
    }
    // Grant sound first, throw sound second; the compiler can't tell them apart either.
    Cargo Load() override { return {bowling, audio1, audio2, camP2}; }
    const char* IconName() const override { return "GiantBall"; }
    const char* PickUpTag() const override;
    const platform::TemplateRef* TemplateOn(const platform::GameObject& pickUp) const override;
    float Impulse() const override { return dropped::kThrowImpulse; }
    float CopyLife() const override { return dropped::kCopyLife; }
};
