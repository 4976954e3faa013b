#pragma once
// The lunar-gravity pick-up: player one gets PowerUPLunarGravity, player two
// PowerUPLunarGravityP2, and a computer car of either side PowerUPLunarGravityAllyAI (its holder
// and effect point both the entering collider's object), the computer cars only where the
// non-survival rule holds. The grant hands the item one charge, the effect "FX_Lunar", both
// sounds and both skies (skyboxEMP is the moon's sky).
#include "combat/PowerUp/SkyPowerUp.h"

class OnTriggerLunarGravity : public SkyPickUp {
public:
    static void Reflect(platform::Fields<OnTriggerLunarGravity>& f) { ReflectSkyPickUp(f); }

protected:
    void GrantPlayerOne(platform::GameObject& body) override;
    void GrantPlayerTwo(platform::GameObject& body) override;
    void GrantAlly(platform::GameObject& carCollider) override;
    void GrantEnemy(platform::GameObject& carCollider) override;
};
