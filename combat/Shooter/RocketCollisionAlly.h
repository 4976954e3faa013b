#pragma once
// The hit script of an ally car's rocket: "Enemy" takes the hit, with no kill credit.
#include "combat/Shooter/RocketHit.h"

class RocketCollisionAlly : public RocketHit {
public:
    static void Reflect(platform::Fields<RocketCollisionAlly>& f) { ReflectRocket(f); }

protected:
    const HitRules& Rules() const override { return hits::Ally(); }
};
