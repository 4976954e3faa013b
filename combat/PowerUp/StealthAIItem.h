#pragma once
// The 404 stealth of a computer car (PowerUP404AllyAI held by a blue car, PowerUP404EnemyAI by a
// red one): the timed AI item, used once its delay has run out and the other side has a car on
// the field, holding the other side's drivers for 10 s (Stealth.h). A refused use keeps its
// charge for the next delay. Both keep their holder in `allyAI`.
#include <vector>

#include "combat/PowerUp/Stealth.h"
#include "combat/PowerUp/TimedPowerUp.h"

class StealthAIItem : public TimedAIItem {
public:
    /// Not used.
    float s = 0.0f;
    /// The opposing objects the last search found.
    std::vector<platform::Ref<platform::GameObject>> enemies;

protected:
    explicit StealthAIItem(const stealth::Opponents& opponents) : opponents_(opponents) {}

    const char* PickUpTag() const override { return names::kPowerUp404; }
    const char* OpponentTag() const override { return opponents_.tag; }
    void EffectStep() override { hold_.Lock(opponents_, enemies); }
    void Restore() override { hold_.Release(opponents_, enemies); }
    /// No opposing car is left to release.
    void EarlyRestore() override {}

    template <class T>
    static void ReflectStealth(platform::Fields<T>& f) {
        f.field("duration", &T::duration)
            .field("ammo", &T::ammo)
            .field("cam", &T::cam)
            .field("allyAI", &T::allyAI)
            .field("effetto", &T::effetto)
            .field("currentAmmo", &T::currentAmmo)
            .field("booleana", &T::booleana)
            .field("s", &T::s)
            .field("shotted", &T::shotted)
            .field("countDown", &T::countDown)
            .field("inGame", &T::inGame)
            .field("enemies", &T::enemies)
            .field("attesaCasuale", &T::attesaCasuale);
    }

private:
    stealth::Opponents opponents_;
    stealth::Hold hold_;
};
