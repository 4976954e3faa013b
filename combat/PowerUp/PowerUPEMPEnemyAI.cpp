/*
 * Runs a red car's EMP against both players and the blue computer cars. The players are stalled
 * through their own two helpers and released at either end, while the blue cars are freed only at
 * the full end.
 */
#include "combat/PowerUp/PowerUPEMPEnemyAI.h"

#include "common/Names.h"

const char* PowerUPEMPEnemyAI::PickUpTag() const {
    return names::kPowerUpEMP;
}

const char* PowerUPEMPEnemyAI::OpponentTag() const {
    return names::kAlly;
}

void PowerUPEMPEnemyAI::Start() {
    set = false;
    SkyAIItem::Start();
}

void PowerUPEMPEnemyAI::BeforePresenceTest() {
    // The players are stalled ahead of the count of blue cars, so even a step that ends the effect
    // early has stalled them, and EarlyRestore has to release them.
    playerOne_.Apply(names::kPlayer, player);
    playerTwo_.Apply(names::kPlayer2, player2);
}

void PowerUPEMPEnemyAI::EffectStep() {
    sky::Show(skyboxEMP);
    opponents_.Stall(names::kAlly, emp::Driver::Ally, enemies);
}

void PowerUPEMPEnemyAI::Restore() {
    playerOne_.Release(player);
    playerTwo_.Release(player2);
    opponents_.Free(names::kAlly, emp::Driver::Ally, enemies);
    sky::Show(skyboxOriginale);
    set = true;
}

// The players get everything back; no blue car is left to switch back on.
void PowerUPEMPEnemyAI::EarlyRestore() {
    playerOne_.Release(player);
    playerTwo_.Release(player2);
    sky::Show(skyboxOriginale);
    set = true;
}

CARCOMBAT_COMPONENT(PowerUPEMPEnemyAI);
