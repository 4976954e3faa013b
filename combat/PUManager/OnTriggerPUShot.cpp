/*
 * Turns a pick-up's grant into a gun on the car that took it. The four grant overrides choose a
 * gun type and bullet template, and two shared helpers add the component and fill in its fields.
 */
#include "combat/PUManager/OnTriggerPUShot.h"

#include "combat/Shooter/Shooter.h"
#include "combat/Shooter/ShooterAllyAI.h"
#include "combat/Shooter/ShooterP2.h"

using namespace platform;

template <class Gun>
void OnTriggerPUShot::GrantPlayer(GameObject& body, const TemplateRef& bullet) {
    Gun& gun = AddItem<Gun>(body);
    // These fields must be set in this same callback, because the gun copies ammo into its own
    // count in its first Update.
    gun.projectile = bullet;
    gun.ammo = kAmmo;
    gun.audio1 = audio1;
    gun.audio2 = audio2;
}

void OnTriggerPUShot::GrantComputer(GameObject& carCollider, const TemplateRef& bullet) {
    auto& gun = AddItem<ShooterAllyAI>(carCollider);
    gun.projectile = bullet;
    gun.ammo = kAmmo;
    gun.allyAI = &carCollider;
    // Null when the collider has no parent or that parent has no "Mirino" child.
    gun.cam = AimPointOf(carCollider);
}

void OnTriggerPUShot::GrantPlayerOne(GameObject& body) {
    GrantPlayer<Shooter>(body, projectile);
}
void OnTriggerPUShot::GrantPlayerTwo(GameObject& body) {
    GrantPlayer<ShooterP2>(body, projectileP2);
}
void OnTriggerPUShot::GrantAlly(GameObject& carCollider) {
    GrantComputer(carCollider, projectileAllyAI);
}
void OnTriggerPUShot::GrantEnemy(GameObject& carCollider) {
    GrantComputer(carCollider, projectileEnemyAI);
}

CARCOMBAT_COMPONENT(OnTriggerPUShot);
