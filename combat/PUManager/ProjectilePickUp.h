#pragma once
// What the machine-gun and rocket pick-ups share: four projectile templates (player one's, player
// two's, an ally's and an enemy's), the grant and use sounds, and the grants that hand them to the
// launcher of the car that takes the pick-up. A player's launcher gets its projectile, its charges
// and both sounds; a computer car's launcher (one class for both sides) gets its side's
// projectile, its charges, the collider object that holds it and the car's aim point "Mirino".
// Each pick-up keeps its own used flag and says which launchers it grants.
#include "combat/PUManager/PickUpTrigger.h"
#include "platform/audio/AudioClip.h"

class ProjectilePickUp : public PickUpTrigger {
public:
    /// The projectile templates handed to player one's, player two's, an ally's and an enemy's
    /// launcher.
    platform::TemplateRef projectile;
    platform::TemplateRef projectileP2;
    platform::TemplateRef projectileAllyAI;
    platform::TemplateRef projectileEnemyAI;
    /// Grant sound, played by the player's launcher at set-up; use sound.
    platform::AudioClipRef audio1;
    platform::AudioClipRef audio2;
    /// Set by the non-survival rule: computer cars may take it.
    bool isDeathMatch = false;

protected:
    bool& DeathMatchFlag() override { return isDeathMatch; }

    template <class Launcher>
    void HandToPlayer(platform::GameObject& body, const platform::TemplateRef& shot, int ammo) {
        Launcher& item = AddItem<Launcher>(body);
        item.projectile = shot;
        item.ammo = ammo;
        item.audio1 = audio1;
        item.audio2 = audio2;
    }
    template <class Launcher>
    void HandToComputer(platform::GameObject& carCollider, const platform::TemplateRef& shot, int ammo) {
        Launcher& item = AddItem<Launcher>(carCollider);
        item.projectile = shot;
        item.ammo = ammo;
        item.allyAI = &carCollider;
        item.cam = AimPointOf(carCollider);
    }
};
