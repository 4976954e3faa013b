#pragma once
// The hit script of an enemy car's rocket: an ally car ("Ally") loses 45 through its AllyHealth,
// a player's body ("PlayerIgnore", "PlayerIgnore2") 45 of its player's health value, found on the
// hit car or above it. No kill credit.
#include "combat/Shooter/RocketHit.h"

class RocketCollisionEnemy : public RocketHit {
public:
    static void Reflect(platform::Fields<RocketCollisionEnemy>& f) { ReflectRocket(f); }

protected:
    const HitRules& Rules() const override { return hits::Enemy(); }
};
