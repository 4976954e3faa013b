#pragma once
// The grenade pick-up: GrenadeShooter for player one and GrenadeShooterP2 for player two, each
// handed the blast effect besides its grenade and sounds; GrenadeShooterAllyAI, throwing from the
// car's front aim point "Mirino", for a computer car.
#include "combat/PUManager/ThrowPickUp.h"

class OnTriggerPUGrenade : public ThrowPickUp {
public:
    static void Reflect(platform::Fields<OnTriggerPUGrenade>& f) { ReflectThrow(f); }

protected:
    void GrantPlayerOne(platform::GameObject& body) override;
    void GrantPlayerTwo(platform::GameObject& body) override;
    void GrantAlly(platform::GameObject& carCollider) override;
    void GrantEnemy(platform::GameObject& carCollider) override;
};
