#pragma once
// The hit script of player one's bullet: "Enemy" takes the hit, credited to the car tagged "Player".
#include "combat/Shooter/HitScript.h"

class ProjectileImpact : public HitScript {
public:
    static void Reflect(platform::Fields<ProjectileImpact>& f) {
        f.field("explosionEffect", &ProjectileImpact::explosionEffect);
    }

protected:
    const HitRules& Rules() const override;
};
