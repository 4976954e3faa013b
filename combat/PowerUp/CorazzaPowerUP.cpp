/*
 * Adds the armour pick-up's tag to what the header and HealthHoldItem define.
 */
#include "combat/PowerUp/CorazzaPowerUP.h"

#include "common/Names.h"

const char* CorazzaPowerUP::PickUpTag() const {
    return names::kPowerUpCorazza;
}

CARCOMBAT_COMPONENT(CorazzaPowerUP);
