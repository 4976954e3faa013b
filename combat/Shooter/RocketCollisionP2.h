#pragma once
// The hit script of player two's rocket: "Enemy" takes the hit, credited to the car tagged "Player2".
#include "combat/Shooter/RocketHit.h"

class RocketCollisionP2 : public RocketHit {
public:
    static void Reflect(platform::Fields<RocketCollisionP2>& f) { ReflectRocket(f); }

protected:
    const HitRules& Rules() const override { return hits::PlayerTwo(); }
};
