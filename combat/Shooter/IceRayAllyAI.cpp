/*
 * Supplies the one tag, names::kEnemy, that an ally car's ray can freeze.
 */
#include "combat/Shooter/IceRayAllyAI.h"

#include "common/Names.h"

const std::vector<const char*>& IceRayAllyAI::Hostile() const {
    static const std::vector<const char*> tags{names::kEnemy};
    return tags;
}

CARCOMBAT_COMPONENT(IceRayAllyAI);
