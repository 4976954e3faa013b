/*
 * Turns its object each frame by speed times frame time: 90 over 0.02 s gives 1.8 degrees.
 */
#include "combat/PUManager/PickUpSpin.h"

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace platform;

void PickUpSpin::Update() {
    transform().Rotate(math::kUp, degreesPerSecond * Time::deltaTime(), Space::World);
}

CARCOMBAT_COMPONENT(PickUpSpin);
