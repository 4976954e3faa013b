/*
 * Turns the left mouse button into calls on the components of a 3D object. FrameBegin casts a ray
 * on the press frame and keeps the hit object in pressed_. Later frames reuse that reference
 * without casting again, until the release resets it.
 */
#include "platform/ui/ColliderPointer.h"

#include <vector>

#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace platform {
namespace {

GameObject* ObjectUnderPointer() {
    const Vector2 pointer = Input::mousePosition();
    std::vector<Camera*> cameras = Camera::allCameras();
    for (auto it = cameras.rbegin(); it != cameras.rend(); ++it) {
        const Ray ray = (*it)->ScreenPointToRay(pointer);
        RaycastHit hit;
        // The far plane bounds the ray, so nothing beyond this camera's range is hit; a miss moves
        // on to the next camera.
        if (!Physics::Raycast(ray.origin, ray.direction, hit, (*it)->farClipPlane)) continue;
        Collider* collider = hit.collider.Get();
        if (collider == nullptr) continue;
        if (Rigidbody* body = hit.rigidbody()) return &body->gameObject();
        return &collider->gameObject();
    }
    return nullptr;
}

template <class F>
void SendTo(GameObject& target, const char* what, F&& call) {
    // Collected as references first, since a handler may add or destroy components; each is looked
    // up again just before its call.
    std::vector<Ref<Component>> receivers;
    for (const auto& c : target.components()) receivers.emplace_back(c.get());
    for (const auto& ref : receivers) {
        Component* c = ref.Get();
        if (c == nullptr || !c->isActiveAndEnabled()) continue;
        World::Current().Guard(*c, what, [&] { call(*c); });
    }
}

}  // namespace

void ColliderPointerSystem::FrameBegin() {
    if (Input::GetMouseButtonDown(0)) {
        pressed_ = ObjectUnderPointer();
        if (GameObject* target = pressed_.Get())
            SendTo(*target, "OnMouseDown", [](Component& c) { c.OnMouseDown(); });
        // Down and drag never share a frame.
        return;
    }
    GameObject* target = pressed_.Get();
    if (target == nullptr) return;
    if (Input::GetMouseButton(0)) {
        SendTo(*target, "OnMouseDrag", [](Component& c) { c.OnMouseDrag(); });
    } else {
        SendTo(*target, "OnMouseUp", [](Component& c) { c.OnMouseUp(); });
        pressed_.Reset();
    }
}

}  // namespace platform
