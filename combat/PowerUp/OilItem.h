#pragma once
// The oil of a player, one body for OilPowerUp (player one) and OilPowerUpP2 (player two), which
// keep the same field names: three presses of "Fire1" leave three oil stains at "MirinoRear".
// The icon is "Oil"; a stain removes itself 10 s after the drop.
#include "combat/PowerUp/DroppedItem.h"
#include "platform/ui/Text.h"

template <class Side>
class OilItem : public DroppedPlayerItem<Side> {
public:
    using Table = typename Side::Table;

    /// The stain to drop, from the grant.
    platform::TemplateRef oil;
    /// The rear aim point, fetched at set-up.
    platform::Ref<platform::GameObject> cam;
    /// Charges granted (the pick-up writes 3), and left.
    int ammo = 3;
    int currentAmmo = 0;
    /// The ammo count, fetched at set-up.
    platform::Ref<platform::Text> count;
    /// This item's icon, and "NO-Powerup".
    platform::Ref<platform::GameObject> icone;
    platform::Ref<platform::GameObject> icone2;
    /// Grant and drop sounds, from the grant.
    platform::AudioClipRef audio1;
    platform::AudioClipRef audio2;
    /// The first-frame set-up is still to run.
    bool set = true;
    /// The axis table, fetched at set-up.
    platform::Ref<Table> input;
    /// One drop per press.
    bool alreadyShot = false;

protected:
    using Parts = typename PlayerItem<Side>::Parts;
    using Cargo = typename DroppedPlayerItem<Side>::Cargo;
    Parts Own() override {
        return {input, &count, &cam, &ammo, &currentAmmo, icone, icone2, audio1, set, &alreadyShot};
    }
    Cargo Load() override { return {oil, audio1, audio2, cam}; }
    const char* IconName() const override { return "Oil"; }
    const char* PickUpTag() const override;
    const platform::TemplateRef* TemplateOn(const platform::GameObject& pickUp) const override;

    template <class T>
    static void ReflectOil(platform::Fields<T>& f) {
        f.field("oil", &T::oil)
            .field("cam", &T::cam)
            .field("ammo", &T::ammo)
            .field("currentAmmo", &T::currentAmmo)
            .field("count", &T::count)
            .field("icone", &T::icone)
            .field("icone2", &T::icone2)
            .field("audio1", &T::audio1)
            .field("audio2", &T::audio2)
            .field("set", &T::set)
            .field("input", &T::input)
            .field("alreadyShot", &T::alreadyShot);
    }
};

extern template class OilItem<PlayerOneItemSide>;
extern template class OilItem<PlayerTwoItemSide>;
