#include "frontend/Menu/Rotation.h"

#include "platform/input/Input.h"

using namespace platform;

CARCOMBAT_COMPONENT(Rotation);

// The rotation is set after each change only: while neither the pointer nor the stick moves it,
// the object keeps whatever turn the car's own drag (CarRotation) or a shop's spin gave it.
void Rotation::OnMouseDrag() {
    const float turn = Input::GetAxis("Mouse X") * rotSpeed;
    if (turn == 0.0f) return;
    zAx -= turn;
    Apply();
}

void Rotation::FixedUpdate() {
    const float turn = Input::GetAxis("Axis 4") * rotSpeed;
    if (turn == 0.0f) return;
    zAx -= turn;
    Apply();
}

void Rotation::Apply() {
    transform().SetEulerAngles({-90.0f, 0.0f, zAx});
}
