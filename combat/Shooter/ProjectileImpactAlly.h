#pragma once
// The hit script of an ally car's bullet: "Enemy" takes the hit, with no kill credit.
#include "combat/Shooter/HitScript.h"

class ProjectileImpactAlly : public HitScript {
public:
    static void Reflect(platform::Fields<ProjectileImpactAlly>& f) {
        f.field("explosionEffect", &ProjectileImpactAlly::explosionEffect);
    }

protected:
    const HitRules& Rules() const override;
};
