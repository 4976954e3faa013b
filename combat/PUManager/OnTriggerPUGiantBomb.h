#pragma once
// The giant-bomb pick-up: GiantBombShooter for player one and GiantBombShooterP2 for player two,
// with their bombs and sounds; GiantBombShooterAllyAI, throwing from the car's rear aim point
// "MirinoRear", for a computer car. Its explosionEffect is handed to nobody: every bomb carries its
// own.
#include "combat/PUManager/ThrowPickUp.h"

class OnTriggerPUGiantBomb : public ThrowPickUp {
public:
    static void Reflect(platform::Fields<OnTriggerPUGiantBomb>& f) { ReflectThrow(f); }

protected:
    void GrantPlayerOne(platform::GameObject& body) override;
    void GrantPlayerTwo(platform::GameObject& body) override;
    void GrantAlly(platform::GameObject& carCollider) override;
    void GrantEnemy(platform::GameObject& carCollider) override;
};
