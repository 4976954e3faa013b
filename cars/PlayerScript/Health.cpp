/*
 * Feeds player one's HUD name and ram costs to the PlayerHealth base.
 */
#include "cars/PlayerScript/Health.h"

#include "common/Names.h"

const PlayerHealth::Rules& Health::RamRules() const {
    static const Rules rules{names::kUI, true, names::kPlayerIgnore2, 1.5f};
    return rules;
}

CARCOMBAT_COMPONENT(Health);
