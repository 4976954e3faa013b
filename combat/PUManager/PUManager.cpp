/*
 * Finds an object's item slot, letting callers pass a failed look-up's null.
 */
#include "combat/PUManager/PUManager.h"

#include "platform/core/GameObject.h"

PUManager* PUManager::On(const platform::GameObject* object) {
    return object != nullptr ? object->GetComponent<PUManager>() : nullptr;
}

CARCOMBAT_COMPONENT(PUManager);
