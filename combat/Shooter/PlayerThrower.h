#pragma once
// The thrown-blast launchers of a player (the grenade launcher and the giant bomb, for either
// player), one body. It is a player item (set-up in its first frame, spent in the frame of its
// last throw) whose use step throws once per press of "Fire1" (exactly 1.0 throws and latches,
// exactly 0.0 re-arms). A throw creates the thrown object at the aim point, not turned, and pushes
// it with grenadeForce along the aim point's forward direction; no sound plays and no life is set:
// the object's own fuse ends it. The grenade throws from "Mirino", the bomb from "MirinoRear",
// which faces backward.
#include "combat/PUManager/PlayerItem.h"
#include "platform/audio/AudioClip.h"
#include "platform/ui/Text.h"

template <class Side>
class PlayerThrower : public PlayerItem<Side> {
public:
    using Table = typename Side::Table;

    /// The impulse given to a thrown object along the aim point's forward direction.
    float grenadeForce = 55.0f;
    /// Throws granted (the pick-up sets its own number).
    int ammo = 5;
    /// The thrown object, set by the pick-up.
    platform::TemplateRef grenade;
    /// The aim point, fetched at set-up.
    platform::Ref<platform::GameObject> cam;
    /// The axis table and the HUD's count, fetched at set-up.
    platform::Ref<Table> inputManager;
    platform::Ref<platform::Text> count;
    /// Throws left; copied from ammo at set-up.
    int currentAmmo = 0;
    /// This item's icon and "NO-Powerup".
    platform::Ref<platform::GameObject> icone;
    platform::Ref<platform::GameObject> icone2;
    /// Grant and explosion sounds, set by the pick-up.
    platform::AudioClipRef audio1;
    platform::AudioClipRef audio2;
    /// The first-frame set-up is still to run.
    bool gest = true;
    /// The press latch.
    bool alreadyShot = false;

protected:
    using Parts = typename PlayerItem<Side>::Parts;
    Parts Own() override {
        return {inputManager, &count, &cam, &ammo, &currentAmmo, icone, icone2, audio1, gest, &alreadyShot};
    }
    void UseStep() override;

    template <class T>
    static void ReflectThrower(platform::Fields<T>& f) {
        f.field("grenadeForce", &T::grenadeForce)
            .field("ammo", &T::ammo)
            .field("grenade", &T::grenade)
            .field("cam", &T::cam)
            .field("inputManager", &T::inputManager)
            .field("count", &T::count)
            .field("currentAmmo", &T::currentAmmo)
            .field("icone", &T::icone)
            .field("icone2", &T::icone2)
            .field("audio1", &T::audio1)
            .field("audio2", &T::audio2)
            .field("gest", &T::gest)
            .field("alreadyShot", &T::alreadyShot);
    }
};

/// The grenade launcher: icon "Grenade", thrown from "Mirino", with the blast effect its grenades
/// take at their start.
template <class Side>
class GrenadeLauncher : public PlayerThrower<Side> {
public:
    /// The blast effect, set by the pick-up.
    platform::TemplateRef explosionEffect;

    static constexpr const char* kIcon = "Grenade";

protected:
    const char* IconName() const override { return kIcon; }

    template <class T>
    static void ReflectGrenade(platform::Fields<T>& f) {
        f.field("explosionEffect", &T::explosionEffect);
        PlayerThrower<Side>::ReflectThrower(f);
    }
};

/// The giant bomb: icon "Bomb", thrown from "MirinoRear".
template <class Side>
class BombLauncher : public PlayerThrower<Side> {
public:
    static constexpr const char* kIcon = "Bomb";

protected:
    const char* IconName() const override { return kIcon; }
    const char* AimPointName() const override { return kRearAimPoint; }

    static constexpr const char* kRearAimPoint = "MirinoRear";
};

extern template class PlayerThrower<PlayerOneItemSide>;
extern template class PlayerThrower<PlayerTwoItemSide>;
