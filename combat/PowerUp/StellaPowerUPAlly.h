#pragma once
// The star of any computer car, ally or enemy: once its use delay has run out it holds the car's
// integer health (currentHealth of the AllyHealth on the root of an ally, or of the EnemyHealth
// on the root of an enemy) at its value at the use, for 10 s. It writes the value directly, not
// through ModifyHealth: the car's health bar keeps showing the damaged value and no death test
// runs until the next ModifyHealth. The slot frees at the effect end.
#include "cars/EnemyScript/ComputerCarHealth.h"
#include "combat/PowerUp/TimedPowerUp.h"

class StellaPowerUPAlly : public TimedAIItem {
public:
    /// The car's health at the moment of use.
    int s = 0;

    static void Reflect(platform::Fields<StellaPowerUPAlly>& f) {
        using C = StellaPowerUPAlly;
        f.field("duration", &C::duration)
            .field("ammo", &C::ammo)
            .field("cam", &C::cam)
            .field("allyAI", &C::allyAI)
            .field("effetto", &C::effetto)
            .field("currentAmmo", &C::currentAmmo)
            .field("booleana", &C::booleana)
            .field("s", &C::s)
            .field("shotted", &C::shotted)
            .field("countDown", &C::countDown)
            .field("inGame", &C::inGame)
            .field("attesaCasuale", &C::attesaCasuale);
    }

protected:
    const char* PickUpTag() const override;
    float EffectLife() const override { return timed::kEffectSeconds; }
    void Capture() override;
    void EffectStep() override;

private:
    /// The health of the holder's car: the root's AllyHealth under an AllyAI, else its
    /// EnemyHealth under an EnemyAI; null otherwise.
    ComputerCarHealth* CarHealth();

    platform::Ref<ComputerCarHealth> health_;
};
