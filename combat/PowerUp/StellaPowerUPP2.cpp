/*
 * Supplies only the pick-up tag; the hold itself is inherited.
 */
#include "combat/PowerUp/StellaPowerUPP2.h"

#include "common/Names.h"

const char* StellaPowerUPP2::PickUpTag() const {
    return names::kPowerUpStella;
}

CARCOMBAT_COMPONENT(StellaPowerUPP2);
