#pragma once
// The combat driver of a blue car (tag "Ally"). It hunts the red computer cars only, chases its
// target directly and starts every start-up without a target and with its spin stopped.
#include "cars/AI/CombatDriver.h"

class AllyAI : public CombatDriver {
public:
    AllyAI();

    /// Chases the target, a red computer car.
    void moveCar();

    static void Reflect(platform::Fields<AllyAI>& f) {
        using C = AllyAI;
        ReflectHead(f);
        ReflectTarget(f);
        f.field("isDeathMatch", &C::isDeathMatch).field("forzaG", &C::forzaG);
        ReflectTail(f);
    }

protected:
    void StartUpExtras() override;
    void Chase() override { moveCar(); }
};
