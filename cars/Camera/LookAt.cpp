/*
 * Turns toward where the target is at the moment of the call.
 */
#include "cars/Camera/LookAt.h"

void LookAt::LookAtPoint() {
    transform().LookAt(target->transform().position());
}

CARCOMBAT_COMPONENT(LookAt);
