/*
 * Hands the whole delay over once at start; no countdown runs here.
 */
#include "cars/Driving/DestroyTimer.h"

#include "platform/core/GameObject.h"

void DestroyAfterDelay::Start() {
    platform::Destroy(gameObject(), destroyTime);
}

CARCOMBAT_COMPONENT(DestroyTimer);
