#pragma once
// The 404 stealth's hold on the other side's computer drivers, shared by its four items (the
// players' PowerUP404 and PowerUP404P2, the computer cars' PowerUP404AllyAI and
// PowerUP404EnemyAI). Each item is the timed power-up (TimedPowerUp.h) with the opponent presence
// test; this is its effect step and its effect end.
//
// - In every frame of the effect the opponents are searched afresh by their tag, and each one
//   that carries its side's driver is locked onto its waypoint loop (pathF) with its sight test
//   off (searching). A driver that unlocked itself (its unstick spin), re-ran its start-up (a
//   respawn) or came into play during the effect is so held again from the next frame. With the
//   sight test off its target is never in sight, so the guns, rockets and ice rays it holds keep
//   still; its grenades, bombs, dropped and timed items do not look and still go off.
// - At the end of the effect a fresh search releases every driver found (loop unlocked, sight test
//   on), whatever it was doing before. A car knocked out at that moment is not found; its next
//   enable resets both fields anyway. The early end (no opposing car left) releases no one.
// - An object carrying the tag without the driver (a car's body) counts but is not switched.
// - The players' cars have no driver and are never touched.
#include <vector>

#include "cars/AI/CombatDriver.h"
#include "common/Names.h"
#include "platform/core/GameObject.h"

namespace stealth {

/// Whose drivers a stealth holds: the tag its presence test counts and its search finds, and the
/// driver switched on the objects carrying it.
struct Opponents {
    enum class Driver { Enemy, Ally };
    const char* tag;
    Driver driver;
};
/// The players' and the allies' stealth holds the red cars.
inline constexpr Opponents kRed{names::kEnemy, Opponents::Driver::Enemy};
/// The enemies' stealth holds the blue cars.
inline constexpr Opponents kBlue{names::kAlly, Opponents::Driver::Ally};

/// One item's hold. `enemies` is the item's working list: the objects the last search found.
class Hold {
public:
    /// The effect step: every opponent's driver locked onto its loop, its sight test off.
    void Lock(const Opponents& side, std::vector<platform::Ref<platform::GameObject>>& enemies);
    /// The effect end: every opponent's driver unlocked, its sight test on.
    void Release(const Opponents& side, std::vector<platform::Ref<platform::GameObject>>& enemies);

private:
    /// Searches the opponents into enemies; each one's driver (or null) goes into drivers_.
    void Search(const Opponents& side, std::vector<platform::Ref<platform::GameObject>>& enemies);
    /// The side's driver on this object, looked up once while the object lives.
    CombatDriver* DriverOn(platform::GameObject& object, const Opponents& side);

    struct Known {
        platform::Ref<platform::GameObject> object;
        platform::Ref<CombatDriver> driver;
    };
    std::vector<Known> known_;
    std::vector<CombatDriver*> drivers_;
};

}  // namespace stealth
