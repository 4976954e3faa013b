/*
 * Decides when the gun may fire and spends one bullet per shot, pacing shots through
 * nextTimeToFire.
 */
#include "combat/Shooter/ShooterAllyAI.h"

#include "combat/Shooter/ProjectileLaunch.h"
#include "platform/core/Time.h"

bool ShooterAllyAI::ReadyToUse(const CombatDriver& driver) {
    return currentAmmo > 0 && platform::Time::time() >= nextTimeToFire && attesaCasuale <= 0.0f &&
           driver.enemyF;
}

void ShooterAllyAI::Use() {
    --currentAmmo;
    // At the default fireRate of 15 the gap is 2 / 15, about 0.13 seconds.
    nextTimeToFire = platform::Time::time() + 2.0f / fireRate;
    shots::Launch(projectile, cam.Get(), projectileForce, shots::kBulletLife, TypeName());
}

CARCOMBAT_COMPONENT(ShooterAllyAI);
