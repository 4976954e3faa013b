#pragma once
// The machine-gun pick-up: a pick-up trigger whose item is the gun of the car that takes it -
// Shooter for player one, ShooterP2 for player two, ShooterAllyAI for a computer car - with 40
// bullets of that car's kind and, for the players, the grant and shot sounds.
#include "combat/PUManager/PickUpTrigger.h"
#include "platform/audio/AudioClip.h"

class OnTriggerPUShot : public PickUpTrigger {
public:
    /// The bullet templates handed to player one's, player two's, an ally's and an enemy's gun.
    platform::TemplateRef projectile;
    platform::TemplateRef projectileP2;
    platform::TemplateRef projectileAllyAI;
    platform::TemplateRef projectileEnemyAI;
    /// Grant sound, played by the player's gun at set-up; shot sound.
    platform::AudioClipRef audio1;
    platform::AudioClipRef audio2;
    /// This pick-up has granted its gun.
    bool funcS = false;
    /// Set by the non-survival rule: computer cars may take it.
    bool isDeathMatch = false;

    /// Bullets a granted gun holds.
    static constexpr int kAmmo = 40;

    static void Reflect(platform::Fields<OnTriggerPUShot>& f) {
        using C = OnTriggerPUShot;
        f.field("projectile", &C::projectile)
            .field("projectileP2", &C::projectileP2)
            .field("projectileAllyAI", &C::projectileAllyAI)
            .field("projectileEnemyAI", &C::projectileEnemyAI)
            .field("audio1", &C::audio1)
            .field("audio2", &C::audio2)
            .field("funcS", &C::funcS)
            .field("isDeathMatch", &C::isDeathMatch);
    }

protected:
    bool& UsedFlag() override { return funcS; }
    bool& DeathMatchFlag() override { return isDeathMatch; }
    void GrantPlayerOne(platform::GameObject& body) override;
    void GrantPlayerTwo(platform::GameObject& body) override;
    void GrantAlly(platform::GameObject& carCollider) override;
    void GrantEnemy(platform::GameObject& carCollider) override;

private:
    template <class Gun>
    void GrantPlayer(platform::GameObject& body, const platform::TemplateRef& bullet);
    void GrantComputer(platform::GameObject& carCollider, const platform::TemplateRef& bullet);
};
