/*
 * Fires a player's machine gun at a limited rate while the button is held. UseStep checks button
 * and time, then Shoot takes a charge through OpenShot before launching the bullet.
 */
#include "combat/Shooter/PlayerGun.h"

#include "combat/Shooter/ProjectileLaunch.h"
#include "platform/core/Time.h"

using namespace platform;

template <class Side>
void PlayerGun<Side>::UseStep() {
    if (this->Fire1() != items::kPressed) return;
    const float now = Time::time();
    if (now < nextTimeToFire) return;
    // The wait counts from this shot, not the old deadline: at rate 15, firing at 10 s allows the
    // next at about 10.13 s.
    nextTimeToFire = now + 2.0f / fireRate;
    Shoot();
}

template <class Side>
void PlayerGun<Side>::Shoot() {
    if (!this->OpenShot(audio2)) return;
    GameObject* aim = cam.Get();
    shots::Launch(projectile, aim != nullptr ? &aim->transform() : nullptr, projectileForce,
                  shots::kBulletLife, this->TypeName());
}

template class PlayerGun<PlayerOneItemSide>;
template class PlayerGun<PlayerTwoItemSide>;
