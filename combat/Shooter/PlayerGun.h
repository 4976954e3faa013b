#pragma once
// The machine gun of a player, one body for Shooter (player one) and ShooterP2 (player two). It
// is a player item (set-up in its first frame, spent in the frame of its last shot) whose use
// step fires while "Fire1" reads exactly 1.0: one bullet each time game time reaches
// nextTimeToFire, which then moves 2 / fireRate seconds on (2/15 s at the default rate). Holding
// the button fires continuously; there is no press latch. Game time stands still in a pause, and
// so does the gun.
#include "combat/PUManager/PlayerItem.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Text.h"

template <class Side>
class PlayerGun : public PlayerItem<Side> {
public:
    using Table = typename Side::Table;

    /// The axis table, fetched at set-up.
    platform::Ref<Table> inputManager;
    /// The HUD's ammo count, fetched at set-up.
    platform::Ref<platform::Text> count;
    /// The period between shots is 2 / fireRate seconds.
    float fireRate = 15.0f;
    /// Game time before which no further shot is fired.
    float nextTimeToFire = 0.0f;
    /// The bullet, set by the pick-up.
    platform::TemplateRef projectile;
    /// The impulse given to a bullet along the aim point's forward direction.
    float projectileForce = 150.0f;
    /// The aim point, fetched at set-up.
    platform::Ref<platform::GameObject> cam;
    /// Bullets granted (the pick-up sets its own number).
    int ammo = 50;
    /// Bullets left; copied from ammo at set-up.
    int currentAmmo = 0;
    /// This item's icon "Minigun", and "NO-Powerup".
    platform::Ref<platform::GameObject> icone;
    platform::Ref<platform::GameObject> icone2;
    /// Grant and shot sounds, set by the pick-up.
    platform::AudioClipRef audio1;
    platform::AudioClipRef audio2;
    /// The first-frame set-up is still to run.
    bool gest = true;

    /// The gun's icon in the HUD.
    static constexpr const char* kIcon = "Minigun";

protected:
    using Parts = typename PlayerItem<Side>::Parts;
    Parts Own() override {
        return {inputManager, &count, &cam, &ammo, &currentAmmo, icone, icone2, audio1, gest, nullptr};
    }
    const char* IconName() const override { return kIcon; }
    void UseStep() override;

    template <class T>
    static void ReflectGun(platform::Fields<T>& f) {
        f.field("inputManager", &T::inputManager)
            .field("count", &T::count)
            .field("fireRate", &T::fireRate)
            .field("nextTimeToFire", &T::nextTimeToFire)
            .field("projectile", &T::projectile)
            .field("projectileForce", &T::projectileForce)
            .field("cam", &T::cam)
            .field("ammo", &T::ammo)
            .field("currentAmmo", &T::currentAmmo)
            .field("icone", &T::icone)
            .field("icone2", &T::icone2)
            .field("audio1", &T::audio1)
            .field("audio2", &T::audio2)
            .field("gest", &T::gest);
    }

private:
    void Shoot();
};

extern template class PlayerGun<PlayerOneItemSide>;
extern template class PlayerGun<PlayerTwoItemSide>;
