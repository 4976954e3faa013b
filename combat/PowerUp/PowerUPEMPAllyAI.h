#pragma once
// An ally car's EMP: once its use delay has run out, whatever its driver sees, the red computer
// cars ("Enemy" with an EnemyAI) are stalled for 10 s and the sky is the EMP's, as with a
// player's EMP. A use refused for want of a red car keeps the charge for the next delay. The slot
// frees at the effect end.
#include <vector>

#include "combat/PowerUp/EmpStall.h"
#include "combat/PowerUp/SkyPowerUp.h"

class PowerUPEMPAllyAI : public SkyAIItem {
public:
    /// Not used.
    float s = 0.0f;
    /// The opposing objects found in the last search.
    std::vector<platform::Ref<platform::GameObject>> enemies;

    static void Reflect(platform::Fields<PowerUPEMPAllyAI>& f) {
        using C = PowerUPEMPAllyAI;
        f.field("duration", &C::duration)
            .field("ammo", &C::ammo)
            .field("cam", &C::cam)
            .field("effetto", &C::effetto)
            .field("currentAmmo", &C::currentAmmo)
            .field("booleana", &C::booleana)
            .field("s", &C::s)
            .field("shotted", &C::shotted)
            .field("countDown", &C::countDown)
            .field("inGame", &C::inGame)
            .field("skyboxOriginale", &C::skyboxOriginale)
            .field("skyboxEMP", &C::skyboxEMP)
            .field("enemies", &C::enemies)
            .field("allyAI", &C::allyAI)
            .field("attesaCasuale", &C::attesaCasuale);
    }

protected:
    const char* PickUpTag() const override;
    const char* OpponentTag() const override;
    void EffectStep() override;
    void Restore() override;
    void EarlyRestore() override;

private:
    emp::OpposingCars opponents_;
};
