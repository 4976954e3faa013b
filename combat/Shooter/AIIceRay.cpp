/*
 * Spends one charge per ray, restarts the use delay and leaves beam, freeze and follow to icerays.
 */
#include "combat/Shooter/AIIceRay.h"

#include "combat/Shooter/IceBeam.h"

void AIIceRay::Update() {
    // A copy made in this frame is first moved in the next.
    icerays::Follow(inGame, cam.Get());
    AIItem::Update();
}

bool AIIceRay::ReadyToUse(const CombatDriver& driver) {
    return currentAmmo > 0 && attesaCasuale < 0.0f && driver.enemyF;
}

void AIIceRay::Use() {
    --currentAmmo;
    StartCoroutine(Attesa());
    StartCoroutine(rayLine());
    icerays::Cast(cam.Get(), Line, Ice, static_cast<float>(range), duration, Hostile(), inGame, TypeName());
}

platform::Routine AIIceRay::rayLine() {
    return icerays::SwitchBeam(Line);
}
