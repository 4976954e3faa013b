#pragma once
// The players' blasts: what a player's grenade and bomb add to the shared blast. Side gives the
// thrower's body tag, Launcher the launcher whose assets the thrown object takes at its start when
// it is still on that body (a spent launcher is gone, or the car holds another item: the object
// keeps its own template's).
// - A grenade takes the launcher's effect and sound, and plays the sound on the object found by
//   the body tag at the blast: wherever the grenade is, the sound is the thrower's car's. With no
//   such object there is no sound; the damage is done all the same.
// - A bomb takes only the sound, and captures the body at its start; the sound plays on that body
//   if it still exists at the blast.
#include "combat/Shooter/Blast.h"
#include "platform/audio/AudioClip.h"

template <class Side, class Launcher>
class PlayerGrenadeBlast : public Blast {
public:
    /// The explosion sound; replaced at start by the launcher's.
    platform::AudioClipRef audio2;

protected:
    void TakeLauncherAssets() override {
        platform::GameObject* body = platform::GameObject::FindWithTag(Side::kBody);
        const Launcher* launcher = body != nullptr ? body->GetComponent<Launcher>() : nullptr;
        if (launcher == nullptr) return;
        explosionEffect = launcher->explosionEffect;
        audio2 = launcher->audio2;
    }
    void PlaySound() override { PlayOn(platform::GameObject::FindWithTag(Side::kBody), audio2); }

    template <class T>
    static void ReflectGrenade(platform::Fields<T>& f) {
        f.field("explosionEffect", &T::explosionEffect)
            .field("radius", &T::radius)
            .field("audio2", &T::audio2);
    }
};

template <class Side, class Launcher>
class PlayerBombBlast : public Blast {
public:
    /// The explosion sound; replaced at start by the launcher's.
    platform::AudioClipRef audio2;

protected:
    /// The thrower's body, captured at start (playerIgnore, playerIgnoreP2).
    virtual platform::Ref<platform::GameObject>& Thrower() = 0;

    void TakeLauncherAssets() override {
        platform::GameObject* body = platform::GameObject::FindWithTag(Side::kBody);
        const Launcher* launcher = body != nullptr ? body->GetComponent<Launcher>() : nullptr;
        if (launcher != nullptr) audio2 = launcher->audio2;
        Thrower() = body;
    }
    void PlaySound() override { PlayOn(Thrower().Get(), audio2); }
};
