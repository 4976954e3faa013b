#pragma once
// The ice-ray pick-up: a pick-up trigger whose item is the ice ray of the car that takes it -
// IceRay for player one, IceRayP2 for player two, IceRayAllyAI for an ally and IceRayEnemyAI for
// an enemy. Every grant hands over the beam and the freeze effect, the players' also the two
// sounds, the computer cars' the collider object that holds it and the car's aim point "Mirino".
// No grant writes the charges: every ice ray starts with its own 10.
#include "combat/PUManager/PickUpTrigger.h"
#include "platform/audio/AudioClip.h"

class OnTriggerIceRay : public PickUpTrigger {
public:
    /// This pick-up has granted its ray.
    bool funcIR = false;
    /// Played when a player receives the ray, and on each player ray.
    platform::AudioClipRef audioGet;
    platform::AudioClipRef audioShot;
    /// The beam and the freeze effect.
    platform::TemplateRef line;
    platform::TemplateRef Ice;
    /// Set by the non-survival rule: computer cars may take it.
    bool isDeathMatch = false;

    static void Reflect(platform::Fields<OnTriggerIceRay>& f) {
        using C = OnTriggerIceRay;
        f.field("funcIR", &C::funcIR)
            .field("audioGet", &C::audioGet)
            .field("audioShot", &C::audioShot)
            .field("line", &C::line)
            .field("Ice", &C::Ice)
            .field("isDeathMatch", &C::isDeathMatch);
    }

protected:
    bool& UsedFlag() override { return funcIR; }
    bool& DeathMatchFlag() override { return isDeathMatch; }
    void GrantPlayerOne(platform::GameObject& body) override;
    void GrantPlayerTwo(platform::GameObject& body) override;
    void GrantAlly(platform::GameObject& carCollider) override;
    void GrantEnemy(platform::GameObject& carCollider) override;

private:
    template <class Ray>
    void HandToPlayer(platform::GameObject& body);
    template <class Ray>
    void HandToComputer(platform::GameObject& carCollider);
};
