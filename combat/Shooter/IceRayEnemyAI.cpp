/*
 * Supplies the three tags an enemy car's ray can freeze, in a list built on the first call.
 */
#include "combat/Shooter/IceRayEnemyAI.h"

#include "common/Names.h"

const std::vector<const char*>& IceRayEnemyAI::Hostile() const {
    static const std::vector<const char*> tags{names::kAlly, names::kPlayerIgnore, names::kPlayerIgnore2};
    return tags;
}

CARCOMBAT_COMPONENT(IceRayEnemyAI);
