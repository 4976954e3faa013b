#pragma once
// The hit script of player one's rocket: "Enemy" takes the hit, credited to the car tagged "Player".
#include "combat/Shooter/RocketHit.h"

class RocketCollision : public RocketHit {
public:
    static void Reflect(platform::Fields<RocketCollision>& f) { ReflectRocket(f); }

protected:
    const HitRules& Rules() const override { return hits::PlayerOne(); }
};
