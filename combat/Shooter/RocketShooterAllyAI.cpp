/*
 * Decides when a computer car's rocket may go and spends it: ReadyToUse tests, Use counts down,
 * redraws the delay and launches.
 */
#include "combat/Shooter/RocketShooterAllyAI.h"

#include "combat/Shooter/ProjectileLaunch.h"

bool RocketShooterAllyAI::ReadyToUse(const CombatDriver& driver) {
    return currentAmmo > 0 && attesaCasuale < 0.0f && driver.enemyF;
}

void RocketShooterAllyAI::Use() {
    --currentAmmo;
    StartCoroutine(Attesa());
    shots::Launch(projectile, cam.Get(), projectileForce, shots::kRocketLife, TypeName());
}

CARCOMBAT_COMPONENT(RocketShooterAllyAI);
