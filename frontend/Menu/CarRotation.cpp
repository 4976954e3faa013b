/*
 * Looks the turntable up by name on each drag call, so a scene without it simply ignores the drag.
 */
#include "frontend/Menu/CarRotation.h"

#include "platform/core/GameObject.h"
#include "platform/input/Input.h"

using namespace platform;

CARCOMBAT_COMPONENT(CarRotation);

void CarRotation::OnMouseDrag() {
    GameObject* turntable = GameObject::Find("Piattaforma");
    if (turntable == nullptr) return;
    turntable->transform().Rotate(math::kUp, -(Input::GetAxis("Mouse X") * rotSpeed), Space::World);
}
