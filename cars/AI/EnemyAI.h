#pragma once
// The combat driver of a red car (tag "Enemy"). It hunts the blue computer cars and both player
// cars, and chases by the target's kind: player one's car, player two's car or a blue car.
#include "cars/AI/CombatDriver.h"

class EnemyAI : public CombatDriver {
public:
    EnemyAI();

    bool playerF = false;
    bool playerF2 = false;

    /// Chases player one's car.
    void moveCar();
    /// Chases player two's car.
    void moveCar2();
    /// Chases the target, a blue computer car.
    void moveCar3();

    static void Reflect(platform::Fields<EnemyAI>& f) {
        using C = EnemyAI;
        ReflectHead(f);
        f.property("player", [](const C& d) { return d.player; })
            .field("playerF", &C::playerF)
            .property("player2", [](const C& d) { return d.player2; })
            .field("playerF2", &C::playerF2);
        ReflectTarget(f);
        f.field("forzaG", &C::forzaG).field("isDeathMatch", &C::isDeathMatch);
        ReflectTail(f);
    }

protected:
    void TakePlayers() override;
    void AppendPlayers() override;
    void Chase() override;

private:
    /// The first "Player" at start-up: player one's car.
    platform::Ref<platform::GameObject> player;
    /// The first "Player2" at start-up: player two's car.
    platform::Ref<platform::GameObject> player2;
};
