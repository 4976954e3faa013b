/*
 * Poses a camera in a fixed close-up while the turntable turns, and later puts it back; no state
 * is kept here, so the caller must note the camera's position and rotation before the first hold.
 */
#include "frontend/Menu/ShopCloseUp.h"

#include "platform/core/Time.h"
#include "platform/render/Camera.h"

using namespace platform;

namespace shopview {

GameObject* FindTurntable() {
    return GameObject::Find("Piattaforma");
}

GameObject* FindMenuCamera() {
    Camera* camera = Camera::main();
    return camera != nullptr ? &camera->gameObject() : nullptr;
}

// The angle comes from the time alone, so repeated calls within a frame add no turn.
Vector3 TurntableEuler(float seconds) {
    return {-90.0f, 0.0f, kTurntableDegreesPerSecond * seconds};
}

void HoldCloseUp(GameObject* camera, GameObject* turntable) {
    if (camera != nullptr) {
        camera->transform().SetPosition(kCloseUpPosition);
        camera->transform().SetEulerAngles(kCloseUpEuler);
        if (Camera* lens = camera->GetComponent<Camera>()) lens->fieldOfView = kCloseUpFieldOfView;
    }
    // Runs even with a null camera.
    if (turntable != nullptr) turntable->transform().SetEulerAngles(TurntableEuler(Time::time()));
}

// The field of view returns to a constant, not to its earlier value.
void RestoreCamera(GameObject* camera, const Vector3& position, const Quaternion& rotation) {
    if (camera == nullptr) return;
    camera->transform().SetPosition(position);
    camera->transform().SetRotation(rotation);
    if (Camera* lens = camera->GetComponent<Camera>()) lens->fieldOfView = kRestFieldOfView;
}

}  // namespace shopview
