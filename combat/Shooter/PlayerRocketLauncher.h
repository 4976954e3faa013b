#pragma once
// The rocket launcher of a player, one body for RocketShooter (player one) and RocketShooterP2
// (player two). It is a player item (set-up in its first frame, spent in the frame of its last
// rocket) whose use step fires one rocket per press of "Fire1": a read of exactly 1.0 fires and
// latches, and only a read of exactly 0.0 re-arms; a value in between does neither. There is no
// fire-rate limit, the latch alone spaces the rockets. A rocket leaves the aim point "Mirino" with
// an impulse of projectileForce and is removed 5 s later unless a hit removes it first.
#include "combat/PUManager/PlayerItem.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Text.h"

template <class Side>
class PlayerRocketLauncher : public PlayerItem<Side> {
public:
    using Table = typename Side::Table;

    /// The impulse given to a rocket along the aim point's forward direction.
    float projectileForce = 100.0f;
    /// The rocket, set by the pick-up.
    platform::TemplateRef projectile;
    /// The aim point, fetched at set-up.
    platform::Ref<platform::GameObject> cam;
    /// Rockets granted (the pick-up sets its own number).
    int ammo = 10;
    /// The HUD's ammo count, fetched at set-up.
    platform::Ref<platform::Text> count;
    /// Rockets left; copied from ammo at set-up.
    int currentAmmo = 0;
    /// This item's icon "Rocket", and "NO-Powerup".
    platform::Ref<platform::GameObject> icone;
    platform::Ref<platform::GameObject> icone2;
    /// Grant and launch sounds, set by the pick-up.
    platform::AudioClipRef audio1;
    platform::AudioClipRef audio2;
    /// The first-frame set-up is still to run.
    bool gest = true;
    /// The axis table, fetched at set-up.
    platform::Ref<Table> input;
    /// The press latch.
    bool alreadyShot = false;

    /// The launcher's icon in the HUD.
    static constexpr const char* kIcon = "Rocket";

protected:
    using Parts = typename PlayerItem<Side>::Parts;
    Parts Own() override {
        return {input, &count, &cam, &ammo, &currentAmmo, icone, icone2, audio1, gest, &alreadyShot};
    }
    const char* IconName() const override { return kIcon; }
    void UseStep() override;

    template <class T>
    static void ReflectLauncher(platform::Fields<T>& f) {
        f.field("projectileForce", &T::projectileForce)
            .field("projectile", &T::projectile)
            .field("cam", &T::cam)
            .field("ammo", &T::ammo)
            .field("count", &T::count)
            .field("currentAmmo", &T::currentAmmo)
            .field("icone", &T::icone)
            .field("icone2", &T::icone2)
            .field("audio1", &T::audio1)
            .field("audio2", &T::audio2)
            .field("gest", &T::gest)
            .field("input", &T::input)
            .field("alreadyShot", &T::alreadyShot);
    }
};

extern template class PlayerRocketLauncher<PlayerOneItemSide>;
extern template class PlayerRocketLauncher<PlayerTwoItemSide>;
