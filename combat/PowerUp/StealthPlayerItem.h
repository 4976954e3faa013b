#pragma once
// The 404 stealth of a player (PowerUP404, PowerUP404P2): the timed player item whose use waits
// for a red car on the field, and whose effect holds the red cars' drivers on their waypoint loops
// with their sight tests off for 10 s (Stealth.h). The icon is "404"; the assets are those of the
// stealth pick-up ("PowerUp404"). The effect object has no timer of its own: it goes at the end.
#include <vector>

#include "combat/PowerUp/Stealth.h"
#include "combat/PowerUp/TimedPowerUp.h"

template <class Side>
class StealthPlayerItem : public TimedPlayerItem<Side> {
public:
    /// The opposing objects the last search found.
    std::vector<platform::Ref<platform::GameObject>> enemies;

protected:
    const char* IconName() const override { return "404"; }
    const char* PickUpTag() const override { return names::kPowerUp404; }
    const char* OpponentTag() const override { return stealth::kRed.tag; }
    void EffectStep() override { hold_.Lock(stealth::kRed, enemies); }
    void Restore() override { hold_.Release(stealth::kRed, enemies); }
    /// No opposing car is left to release.
    void EarlyRestore() override {}

    template <class T>
    static void ReflectStealth(platform::Fields<T>& f) {
        TimedPlayerItem<Side>::ReflectTimed(f);
        f.field("enemies", &T::enemies);
    }

private:
    stealth::Hold hold_;
};
