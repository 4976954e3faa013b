/*
 * Throws one object per press and does its own counting, without OpenShot.
 */
#include "combat/Shooter/PlayerThrower.h"

#include "combat/Shooter/ProjectileLaunch.h"

using namespace platform;

template <class Side>
void PlayerThrower<Side>::UseStep() {
    if (!this->PressedOnce()) return;
    // The press is already latched here, so an empty launcher still needs a release.
    if (currentAmmo <= 0) return;
    GameObject* aim = cam.Get();
    shots::Launch(grenade, aim != nullptr ? &aim->transform() : nullptr, grenadeForce, shots::kNoLife,
                  this->TypeName(), shots::Facing::Unturned);
    --currentAmmo;
    // Shown after the decrement: the last throw displays 0.
    this->ShowCount();
}

template class PlayerThrower<PlayerOneItemSide>;
template class PlayerThrower<PlayerTwoItemSide>;
