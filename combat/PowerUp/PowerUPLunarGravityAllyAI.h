#pragma once
// The lunar gravity of any computer car, ally or enemy: once its use delay has run out, whatever
// its driver sees, every frame sets the moon's sky and gravity for 10 s. Its rule is wider than
// the presence test: the use goes ahead while any object carries "Enemy", "Ally", "Player" or
// "Player2" (its own car does), and the effect runs while more than one carries "Enemy", more than
// one "Ally", or a player's car is there, so in practice for the full 10 s. No push on the holder.
// At the end the arena's sky and the normal gravity come back, as when the item is destroyed while
// its effect runs. The slot frees at the effect end.
#include "cars/Input/InputManager.h"
#include "combat/PowerUp/LunarGravity.h"
#include "combat/PowerUp/SkyPowerUp.h"
#include "platform/physics/ConstantForce.h"

class PowerUPLunarGravityAllyAI : public SkyAIItem {
public:
    /// Not used.
    platform::Ref<InputManager> input;
    /// Not used.
    float s = 0.0f;
    /// Not used: a computer car is not pushed down.
    platform::Ref<platform::ConstantForce> forzaG;

    void OnDestroy() override;

    static void Reflect(platform::Fields<PowerUPLunarGravityAllyAI>& f) {
        using C = PowerUPLunarGravityAllyAI;
        f.field("duration", &C::duration)
            .field("ammo", &C::ammo)
            .field("input", &C::input)
            .field("cam", &C::cam)
            .field("allyAI", &C::allyAI)
            .field("effetto", &C::effetto)
            .field("currentAmmo", &C::currentAmmo)
            .field("booleana", &C::booleana)
            .field("s", &C::s)
            .field("shotted", &C::shotted)
            .field("countDown", &C::countDown)
            .field("inGame", &C::inGame)
            .field("skyboxOriginale", &C::skyboxOriginale)
            .field("skyboxEMP", &C::skyboxEMP)
            .field("forzaG", &C::forzaG)
            .field("attesaCasuale", &C::attesaCasuale);
    }

protected:
    const char* PickUpTag() const override;
    bool MayUse() const override;
    bool EffectGoesOn() const override;
    void Capture() override;
    void EffectStep() override;
    void Restore() override;

private:
    void PutBack();

    std::string sceneAtUse_;
};
