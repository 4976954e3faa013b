/*
 * Maps three tags to three health kinds, so each player's body tag leads to that player's own
 * health; the null credits nobody.
 */
#include "combat/Shooter/ProjectileImpactEnemyAI.h"

#include "common/Names.h"

const HitRules& ProjectileImpactEnemyAI::Rules() const {
    static const HitRules rules{{{names::kAlly, HitHealth::AllyCar},
                                 {names::kPlayerIgnore, HitHealth::PlayerOne},
                                 {names::kPlayerIgnore2, HitHealth::PlayerTwo}},
                                nullptr};
    return rules;
}

CARCOMBAT_COMPONENT(ProjectileImpactEnemyAI);
