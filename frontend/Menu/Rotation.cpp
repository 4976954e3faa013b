/*
 * Drag and stick both subtract from one running angle, and the whole rotation is rebuilt from it,
 * so their turns add up.
 */
#include "frontend/Menu/Rotation.h"

#include "platform/input/Input.h"

using namespace platform;

CARCOMBAT_COMPONENT(Rotation);

void Rotation::OnMouseDrag() {
    zAx -= Input::GetAxis("Mouse X") * rotSpeed;
    Apply();
}

void Rotation::FixedUpdate() {
    zAx -= Input::GetAxis("Axis 4") * rotSpeed;
    Apply();
}

void Rotation::Apply() {
    transform().SetEulerAngles({-90.0f, 0.0f, zAx});
}
