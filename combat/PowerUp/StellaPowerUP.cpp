#include "combat/PowerUp/StellaPowerUP.h"

#include "common/Names.h"

const char* StellaPowerUP::PickUpTag() const {
    return names::kPowerUpStella;
}

float StellaPowerUP::Held(float now, const Stats& value) const {
    // Every value below the maximum is above s once the value has been lifted, so it stays lifted.
    return now <= s ? s : value.MaxVal();
}

CARCOMBAT_COMPONENT(StellaPowerUP);
