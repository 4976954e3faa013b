/*
 * Runs the lunar gravity for a player's item. SetUpOwn finds the car's ConstantForce and Capture
 * notes the scene; EffectStep then writes sky, gravity and push anew each time. PutBack undoes all
 * three and serves both the normal end, through Restore, and OnDestroy.
 */
#include "combat/PowerUp/LunarPlayerItem.h"

#include "common/Names.h"
#include "platform/physics/Physics.h"

using namespace platform;

template <class Side>
const char* LunarPlayerItem<Side>::PickUpTag() const {
    return names::kPowerUpLunarGravity;
}

template <class Side>
const char* LunarPlayerItem<Side>::OpponentTag() const {
    return names::kEnemy;
}

template <class Side>
void LunarPlayerItem<Side>::SetUpOwn() {
    GameObject* car = GameObject::FindWithTag(Side::kCar);
    // Null without a car or the component; the effect then changes just sky and gravity.
    forzaG = car != nullptr ? car->GetComponent<ConstantForce>() : nullptr;
}

template <class Side>
void LunarPlayerItem<Side>::Capture() {
    sceneAtUse_ = lunar::SceneNow();
}

template <class Side>
void LunarPlayerItem<Side>::EffectStep() {
    sky::Show(this->skyboxEMP);
    Physics::SetGravity(lunar::kMoonGravity);
    if (ConstantForce* push = forzaG.Get()) {
        // The force is set before the component is switched on, so it never starts with an old
        // value.
        push->force = lunar::kHolderPush;
        push->SetEnabled(true);
    }
}

template <class Side>
void LunarPlayerItem<Side>::Restore() {
    PutBack();
}

template <class Side>
void LunarPlayerItem<Side>::PutBack() {
    sky::Show(this->skyboxOriginale);
    Physics::SetGravity(lunar::kNormalGravity);
    if (ConstantForce* push = forzaG.Get()) {
        // Cleared as well as switched off, so that switching the component on elsewhere brings no
        // leftover push.
        push->force = Vector3(0.0f);
        push->SetEnabled(false);
    }
}

template <class Side>
void LunarPlayerItem<Side>::OnDestroy() {
    // An item whose effect is not running must leave the world alone, since another item's effect
    // may be active.
    if (!lunar::PutsBackOnDestroy(this->shotted, sceneAtUse_)) return;
    PutBack();
    // Restore does not run on this path, so the effect object is removed here, if it still exists.
    if (GameObject* effect = this->inGame.Get()) Destroy(effect);
}

template class LunarPlayerItem<PlayerOneItemSide>;
template class LunarPlayerItem<PlayerTwoItemSide>;
