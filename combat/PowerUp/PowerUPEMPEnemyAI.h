#pragma once
// An enemy car's EMP: once its use delay has run out, whatever its driver sees, for 10 s the blue
// computer cars ("Ally" with an AllyAI) are stalled as a player's EMP stalls the red ones, the sky
// is the EMP's, and both players' cars are stalled first in every step: their controllers and
// engine sounds off and a new run of their hazard lights. The use is refused while no object
// carries "Ally" (the charge is kept for the next delay); once at most one does the effect ends
// early: the players get their controllers, engine sounds and lights back in that same step, the
// blue drivers stay as they are. At the full end the players and every blue car are switched
// back on. The slot frees at the effect end.
//
// A player knocked out during the effect stays out until it ends: the respawn check needs its
// controller on.
#include <vector>

#include "combat/PowerUp/EmpStall.h"
#include "combat/PowerUp/SkyPowerUp.h"

class PowerUPEMPEnemyAI : public SkyAIItem {
public:
    /// Not used.
    float s = 0.0f;
    /// Cleared at the start and set at the end; read by nothing.
    bool set = true;
    /// The opposing objects found in the last search.
    std::vector<platform::Ref<platform::GameObject>> enemies;
    /// The car's collider object that holds the item, set by the pick-up (in place of allyAI).
    platform::Ref<platform::GameObject> enemyAI;
    /// The players' cars this EMP stalled, for the restore.
    platform::Ref<platform::GameObject> player;
    platform::Ref<platform::GameObject> player2;

    void Start() override;
    platform::Ref<platform::GameObject>& Holder() override { return enemyAI; }

    static void Reflect(platform::Fields<PowerUPEMPEnemyAI>& f) {
        using C = PowerUPEMPEnemyAI;
        f.field("duration", &C::duration)
            .field("ammo", &C::ammo)
            .field("cam", &C::cam)
            .field("effetto", &C::effetto)
            .field("currentAmmo", &C::currentAmmo)
            .field("booleana", &C::booleana)
            .field("s", &C::s)
            .field("set", &C::set)
            .field("shotted", &C::shotted)
            .field("countDown", &C::countDown)
            .field("inGame", &C::inGame)
            .field("skyboxOriginale", &C::skyboxOriginale)
            .field("skyboxEMP", &C::skyboxEMP)
            .field("enemies", &C::enemies)
            .field("enemyAI", &C::enemyAI)
            .field("attesaCasuale", &C::attesaCasuale)
            .field("player", &C::player)
            .field("player2", &C::player2);
    }

protected:
    const char* PickUpTag() const override;
    const char* OpponentTag() const override;
    void BeforePresenceTest() override;
    void EffectStep() override;
    void Restore() override;
    void EarlyRestore() override;

private:
    emp::OpposingCars opponents_;
    emp::PlayerOneStall playerOne_;
    emp::PlayerTwoStall playerTwo_;
};
