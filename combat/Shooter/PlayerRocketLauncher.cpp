/*
 * Turns one press into at most one rocket: the latch is checked first, then OpenShot, so holding
 * the button gets no further than the first return.
 */
#include "combat/Shooter/PlayerRocketLauncher.h"

#include "combat/Shooter/ProjectileLaunch.h"

using namespace platform;

template <class Side>
void PlayerRocketLauncher<Side>::UseStep() {
    if (!this->PressedOnce()) return;
    if (!this->OpenShot(audio2)) return;
    GameObject* aim = cam.Get();
    shots::Launch(projectile, aim != nullptr ? &aim->transform() : nullptr, projectileForce,
                  shots::kRocketLife, this->TypeName());
}

template class PlayerRocketLauncher<PlayerOneItemSide>;
template class PlayerRocketLauncher<PlayerTwoItemSide>;
