/*
 * Stalls the red computer cars and changes the sky in the effect step, then undoes both at the
 * full end, or the sky alone at the early one.
 */
#include "combat/PowerUp/PowerUPEMPAllyAI.h"

#include "common/Names.h"

const char* PowerUPEMPAllyAI::PickUpTag() const {
    return names::kPowerUpEMP;
}

const char* PowerUPEMPAllyAI::OpponentTag() const {
    return names::kEnemy;
}

void PowerUPEMPAllyAI::EffectStep() {
    sky::Show(skyboxEMP);
    opponents_.Stall(names::kEnemy, emp::Driver::Enemy, enemies);
}

void PowerUPEMPAllyAI::Restore() {
    // Takes the same tag, driver kind and list as the stall, so that the same side is freed.
    opponents_.Free(names::kEnemy, emp::Driver::Enemy, enemies);
    sky::Show(skyboxOriginale);
}

// No red car is left to switch back on.
void PowerUPEMPAllyAI::EarlyRestore() {
    sky::Show(skyboxOriginale);
}

CARCOMBAT_COMPONENT(PowerUPEMPAllyAI);
