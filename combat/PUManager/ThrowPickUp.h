#pragma once
// What the grenade and giant-bomb pick-ups share: their fields (the used flag funcG, the blast
// effect, the four thrown-object templates of player one, player two, an ally and an enemy, the
// grant and explosion sounds) and the grants, 3 throws each. A player's launcher gets its thrown
// object, the charges and both sounds; a computer car's launcher (one class per weapon for both
// sides) gets its side's thrown object, the charges, the collider object that holds it and the
// car's aim point. Each pick-up says which launchers it grants, what else it hands to the player
// launchers and which aim point the computer cars throw from.
#include "combat/PUManager/PickUpTrigger.h"
#include "platform/audio/AudioClip.h"

class ThrowPickUp : public PickUpTrigger {
public:
    /// This pick-up has granted its launcher.
    bool funcG = false;
    /// The blast effect (the grenade pick-up hands it to the player launchers).
    platform::TemplateRef explosionEffect;
    /// The thrown objects of player one's, player two's, an ally's and an enemy's launcher.
    platform::TemplateRef grenade;
    platform::TemplateRef grenadeP2;
    platform::TemplateRef grenadeAllyAI;
    platform::TemplateRef grenadeEnemyAI;
    /// Grant sound; the player twins' explosion sound.
    platform::AudioClipRef audio1;
    platform::AudioClipRef audio2;
    /// Set by the non-survival rule: computer cars may take it.
    bool isDeathMatch = false;

    /// Throws a granted launcher holds (its own default is 5).
    static constexpr int kAmmo = 3;

protected:
    bool& UsedFlag() override { return funcG; }
    bool& DeathMatchFlag() override { return isDeathMatch; }

    template <class Launcher>
    Launcher& HandToPlayer(platform::GameObject& body, const platform::TemplateRef& thrown) {
        Launcher& item = AddItem<Launcher>(body);
        item.grenade = thrown;
        item.ammo = kAmmo;
        item.audio1 = audio1;
        item.audio2 = audio2;
        return item;
    }
    template <class Launcher>
    void HandToComputer(platform::GameObject& carCollider, const platform::TemplateRef& thrown,
                        const char* aimPoint) {
        Launcher& item = AddItem<Launcher>(carCollider);
        item.grenade = thrown;
        item.ammo = kAmmo;
        item.allyAI = &carCollider;
        item.cam = AimPointOf(carCollider, aimPoint);
    }

    template <class T>
    static void ReflectThrow(platform::Fields<T>& f) {
        f.field("funcG", &T::funcG)
            .field("explosionEffect", &T::explosionEffect)
            .field("grenade", &T::grenade)
            .field("grenadeP2", &T::grenadeP2)
            .field("grenadeAllyAI", &T::grenadeAllyAI)
            .field("grenadeEnemyAI", &T::grenadeEnemyAI)
            .field("audio1", &T::audio1)
            .field("audio2", &T::audio2)
            .field("isDeathMatch", &T::isDeathMatch);
    }
};
