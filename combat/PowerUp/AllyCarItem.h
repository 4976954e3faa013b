#pragma once
// The ally car of a player, one body for AllyAIPowerUp (player one) and AllyAIPowerUpP2 (player
// two), which keep the same field names: one press of "Fire1" makes the ally car the grant chose
// at "MirinoRear", unrotated, with an impulse of 50 along that point's forward direction (a
// 1200 kg car is in effect set down behind the player). The item is spent at that one launch;
// the car lives on as a blue computer car driven by its own template. The icon is "AllyCar".
#include "combat/PowerUp/DroppedItem.h"
#include "platform/ui/Text.h"

template <class Side>
class AllyCarItem : public DroppedPlayerItem<Side> {
public:
    using Table = typename Side::Table;

    /// The ally car to launch, chosen at the grant.
    platform::TemplateRef allyCarPrefab;
    /// The rear aim point, fetched at set-up.
    platform::Ref<platform::GameObject> cam;
    /// The ammo count, fetched at set-up.
    platform::Ref<platform::Text> count;
    /// Charges granted (the pick-up writes 1), and left.
    int ammo = 1;
    int currentAmmo = 0;
    /// This item's icon, and "NO-Powerup".
    platform::Ref<platform::GameObject> icone;
    platform::Ref<platform::GameObject> icone2;
    /// Grant and launch sounds, from the grant.
    platform::AudioClipRef audio1;
    platform::AudioClipRef audio2;
    /// The first-frame set-up is still to run.
    bool set = true;
    /// The axis table, fetched at set-up.
    platform::Ref<Table> input;
    /// One launch per press.
    bool alreadyShot = false;

protected:
    using Parts = typename PlayerItem<Side>::Parts;
    using Cargo = typename DroppedPlayerItem<Side>::Cargo;
    Parts Own() override {
        return {input, &count, &cam, &ammo, &currentAmmo, icone, icone2, audio1, set, &alreadyShot};
    }
    Cargo Load() override { return {allyCarPrefab, audio1, audio2, cam}; }
    const char* IconName() const override { return "AllyCar"; }
    const char* PickUpTag() const override;
    const platform::TemplateRef* TemplateOn(const platform::GameObject& pickUp) const override;
    float Impulse() const override { return dropped::kThrowImpulse; }

    template <class T>
    static void ReflectAllyCar(platform::Fields<T>& f) {
        f.field("allyCarPrefab", &T::allyCarPrefab)
            .field("cam", &T::cam)
            .field("count", &T::count)
            .field("ammo", &T::ammo)
            .field("currentAmmo", &T::currentAmmo)
            .field("icone", &T::icone)
            .field("icone2", &T::icone2)
            .field("audio1", &T::audio1)
            .field("audio2", &T::audio2)
            .field("set", &T::set)
            .field("input", &T::input)
            .field("alreadyShot", &T::alreadyShot);
    }
};

extern template class AllyCarItem<PlayerOneItemSide>;
extern template class AllyCarItem<PlayerTwoItemSide>;
