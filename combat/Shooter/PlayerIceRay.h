#pragma once
// The ice ray of a player, one body for IceRay (player one, range 15) and IceRayP2 (player two,
// range 10). It is a player item with toDo as its set-up flag and no ammo field: it keeps the 10
// charges it is made with. Once per frame, after the set-up: the count shows the charges left, a
// press of "Fire1" (exactly 1.0, re-armed only by exactly 0.0) fires one ray, and the latest beam
// copy follows the aim point "Mirino"; the tenth ray frees the slot in its own frame.
// A ray: the shot sound, one charge less shown on the count, the beam template switched on for
// 1 s (rayLine), then the beam copy and the ray of icerays::Cast; "Enemy" is hostile to both.
// In the menu scene "Main Menù" the item binds no axis table and no count, plays no sound and never
// fires; its icons still switch.
#include "combat/PUManager/PlayerItem.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Routine.h"
#include "platform/ui/Text.h"

template <class Side>
class PlayerIceRay : public PlayerItem<Side> {
public:
    using Table = typename Side::Table;

    /// The axis table and the HUD's count, fetched at set-up.
    platform::Ref<Table> inputManager;
    platform::Ref<platform::Text> count;
    /// The beam and the freeze effect, set by the pick-up.
    platform::TemplateRef Line;
    platform::TemplateRef Ice;
    /// Charges left.
    int currentAmmo = 10;
    /// The ray's length.
    int range = 15;
    /// Seconds a freeze effect lives.
    float duration = 5.0f;
    /// False while the active scene is the old menu scene.
    bool notMenu = false;
    /// The first-frame set-up is still to run.
    bool toDo = true;
    /// The press latch.
    bool alreadyShot = false;
    /// Grant and shot sounds, set by the pick-up.
    platform::AudioClipRef audioGet;
    platform::AudioClipRef audioShot;
    /// The aim point, fetched at set-up.
    platform::Ref<platform::GameObject> cam;
    /// The beam copy of the latest ray, or none.
    platform::Ref<platform::GameObject> inGame;
    /// This item's icon "IceRay", and "NO-Powerup".
    platform::Ref<platform::GameObject> icone;
    platform::Ref<platform::GameObject> iconeEmpty;

    static constexpr const char* kIcon = "IceRay";

    /// Switches the beam template on for 1 s.
    platform::Routine rayLine();
    /// One ray.
    void Fire();

protected:
    using Parts = typename PlayerItem<Side>::Parts;
    Parts Own() override {
        return {inputManager, &count,     &cam,     nullptr, &currentAmmo,
                icone,        iconeEmpty, audioGet, toDo,    &alreadyShot};
    }
    const char* IconName() const override { return kIcon; }
    bool SetUpBindsMatch() override;
    void UseStep() override;

    template <class T>
    static void ReflectRay(platform::Fields<T>& f) {
        f.field("inputManager", &T::inputManager)
            .field("count", &T::count)
            .field("Line", &T::Line)
            .field("Ice", &T::Ice)
            .field("currentAmmo", &T::currentAmmo)
            .field("range", &T::range)
            .field("duration", &T::duration)
            .field("notMenu", &T::notMenu)
            .field("toDo", &T::toDo)
            .field("alreadyShot", &T::alreadyShot)
            .field("audioGet", &T::audioGet)
            .field("audioShot", &T::audioShot)
            .field("cam", &T::cam)
            .field("inGame", &T::inGame)
            .field("icone", &T::icone)
            .field("iconeEmpty", &T::iconeEmpty);
    }
};

extern template class PlayerIceRay<PlayerOneItemSide>;
extern template class PlayerIceRay<PlayerTwoItemSide>;
