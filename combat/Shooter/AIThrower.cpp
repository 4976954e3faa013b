#include "combat/Shooter/AIThrower.h"

#include "combat/Shooter/ProjectileLaunch.h"

bool AIThrower::ReadyToUse(const CombatDriver&) {
    // A throw does not wait for a target in sight.
    return currentAmmo > 0 && attesaCasuale < 0.0f;
}

void AIThrower::Use() {
    --currentAmmo;
    StartCoroutine(Attesa());
    shots::Launch(grenade, cam.Get(), grenadeForce, shots::kNoLife, TypeName(), shots::Facing::Unturned);
}
