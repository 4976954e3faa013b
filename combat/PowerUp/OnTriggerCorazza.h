#pragma once
// The armour pick-up: only the players take it ("PlayerIgnore" grants CorazzaPowerUP,
// "PlayerIgnore2" CorazzaPowerUPP2); it has no non-survival rule and computer cars never take
// it. The grant hands the item one charge, the effect template and both sounds.
#include "combat/PowerUp/TimedPowerUp.h"

class OnTriggerCorazza : public TimedPickUp {
public:
    static void Reflect(platform::Fields<OnTriggerCorazza>& f) {
        using C = OnTriggerCorazza;
        f.field("funcA", &C::funcA)
            .field("effetto", &C::effetto)
            .field("audio1", &C::audio1)
            .field("audio2", &C::audio2);
    }

protected:
    bool& DeathMatchFlag() override { return noComputerCars_; }
    bool GrantsComputerCars() const override { return false; }
    void GrantPlayerOne(platform::GameObject& body) override;
    void GrantPlayerTwo(platform::GameObject& body) override;
    void GrantAlly(platform::GameObject&) override {}
    void GrantEnemy(platform::GameObject&) override {}

private:
    /// Never set: the armour has no non-survival rule.
    bool noComputerCars_ = false;
};
