#pragma once
// The hit script of player two's bullet: "Enemy" takes the hit, credited to the car tagged "Player2".
#include "combat/Shooter/HitScript.h"

class ProjectileImpactP2 : public HitScript {
public:
    static void Reflect(platform::Fields<ProjectileImpactP2>& f) {
        f.field("explosionEffect", &ProjectileImpactP2::explosionEffect);
    }

protected:
    const HitRules& Rules() const override;
};
