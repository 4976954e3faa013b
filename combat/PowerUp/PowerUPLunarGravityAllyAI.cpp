/*
 * Changes the sky and the gravity of the whole physics world during the effect, and puts both back
 * through PutBack from the normal end or from OnDestroy.
 */
#include "combat/PowerUp/PowerUPLunarGravityAllyAI.h"

#include "common/Names.h"
#include "platform/physics/Physics.h"

using namespace platform;

const char* PowerUPLunarGravityAllyAI::PickUpTag() const {
    return names::kPowerUpLunarGravity;
}

bool PowerUPLunarGravityAllyAI::MayUse() const {
    return timed::CountTagged(names::kEnemy) > 0 || timed::CountTagged(names::kAlly) > 0 ||
           timed::CountTagged(names::kPlayer) > 0 || timed::CountTagged(names::kPlayer2) > 0;
}

bool PowerUPLunarGravityAllyAI::EffectGoesOn() const {
    // The holder counts under its own tag, hence more than one: with one "Enemy", one "Ally" and
    // no player, MayUse passes but this does not.
    return timed::CountTagged(names::kEnemy) > 1 || timed::CountTagged(names::kAlly) > 1 ||
           timed::CountTagged(names::kPlayer) > 0 || timed::CountTagged(names::kPlayer2) > 0;
}

void PowerUPLunarGravityAllyAI::Capture() {
    // Kept for OnDestroy, which weighs the scene of the use before it puts anything back.
    sceneAtUse_ = lunar::SceneNow();
}

void PowerUPLunarGravityAllyAI::EffectStep() {
    sky::Show(skyboxEMP);
    Physics::SetGravity(lunar::kMoonGravity);
}

void PowerUPLunarGravityAllyAI::Restore() {
    PutBack();
}

void PowerUPLunarGravityAllyAI::PutBack() {
    sky::Show(skyboxOriginale);
    Physics::SetGravity(lunar::kNormalGravity);
}

void PowerUPLunarGravityAllyAI::OnDestroy() {
    // Sky and gravity are not part of this item, so without this step destroying it mid-effect
    // would leave the moon's values set.
    if (!lunar::PutsBackOnDestroy(shotted, sceneAtUse_)) return;
    PutBack();
    if (GameObject* effect = inGame.Get()) Destroy(effect);
}

CARCOMBAT_COMPONENT(PowerUPLunarGravityAllyAI);
