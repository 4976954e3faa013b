/*
 * Feeds player two's rule set to PlayerHealth; being static, it outlives the returned reference.
 */
#include "cars/PlayerScript/P2_Health.h"

#include "common/Names.h"

const PlayerHealth::Rules& P2_Health::RamRules() const {
    static const Rules rules{names::kUIP2, false, names::kPlayerIgnore, 2.0f};
    return rules;
}

CARCOMBAT_COMPONENT(P2_Health);
