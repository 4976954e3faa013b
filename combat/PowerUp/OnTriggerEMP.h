#pragma once
// The EMP pick-up: player one gets PowerUPEMP, player two PowerUPEMPP2, an ally car
// PowerUPEMPAllyAI and an enemy car PowerUPEMPEnemyAI (its holder and effect point both the
// entering collider's object), the computer cars only where the non-survival rule holds. The
// grant hands the item one charge, the effect "FX_EMP", both sounds and both skies.
#include "combat/PowerUp/SkyPowerUp.h"

class OnTriggerEMP : public SkyPickUp {
public:
    static void Reflect(platform::Fields<OnTriggerEMP>& f) { ReflectSkyPickUp(f); }

protected:
    void GrantPlayerOne(platform::GameObject& body) override;
    void GrantPlayerTwo(platform::GameObject& body) override;
    void GrantAlly(platform::GameObject& carCollider) override;
    void GrantEnemy(platform::GameObject& carCollider) override;
};
