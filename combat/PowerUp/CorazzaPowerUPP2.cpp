/*
 * Adds the armour pick-up's tag to what the header and HealthHoldItem define.
 */
#include "combat/PowerUp/CorazzaPowerUPP2.h"

#include "common/Names.h"

const char* CorazzaPowerUPP2::PickUpTag() const {
    return names::kPowerUpCorazza;
}

CARCOMBAT_COMPONENT(CorazzaPowerUPP2);
