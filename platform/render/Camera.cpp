/*
 * Turns a camera's transform, lens fields and normalised rect into matrices, pixel rectangles and
 * conversions between world and screen points. Both directions of conversion go through the same
 * projection and view matrices, with the aspect taken from pixelRect, so a projected point and the
 * ray cast back through it agree. Screen size is read from Application on each call and nothing is
 * cached. OnEnable enters the camera in the RenderSystem, which supplies the lists behind
 * allCameras and main; registered_ keeps registering and unregistering in pairs.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/RenderSystem.h"

namespace platform {

CARCOMBAT_COMPONENT(Camera);

// Both edges are clamped before the size is taken, so a part off the screen is cut, not shifted:
// (0, -0.5, 1, 1) gives y0 = 0, y1 = 0.5 and height 0.5. A negative size ends as 0.
ViewportRect ClipViewport(const Vector4& r) {
    const float x0 = math::Clamp01(r.x);
    const float y0 = math::Clamp01(r.y);
    const float x1 = math::Clamp01(r.x + r.z);
    const float y1 = math::Clamp01(r.y + r.w);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Edges are rounded, not sizes, so neighbouring viewports share a border: on a screen 3 pixels
// wide two halves become 0..2 and 2..3.
PixelRect ViewportToPixels(const ViewportRect& v, int w, int h) {
    const int x0 = static_cast<int>(std::lround(v.x * static_cast<float>(w)));
    const int y0 = static_cast<int>(std::lround(v.y * static_cast<float>(h)));
    const int x1 = static_cast<int>(std::lround((v.x + v.width) * static_cast<float>(w)));
    const int y1 = static_cast<int>(std::lround((v.y + v.height) * static_cast<float>(h)));
    return {x0, y0, x1 - x0, y1 - y0};
}

Camera* Camera::main() {
    for (Camera* c : allCameras()) {
        if (c->gameObject().CompareTag("MainCamera")) return c;
    }
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    RenderSystem* s = RenderSystem::Current();
    return s != nullptr ? s->ActiveCameras() : std::vector<Camera*>{};
}

PixelRect Camera::pixelRect() const {
    return ViewportToPixels(viewport(), Application::screenWidth(), Application::screenHeight());
}

float Camera::aspect() const {
    const PixelRect p = pixelRect();
    return p.height > 0 && p.width > 0 ? static_cast<float>(p.width) / static_cast<float>(p.height) : 1.0f;
}

Matrix4 Camera::viewMatrix() const {
    const Transform& t = transform();
    const Matrix4 world = glm::translate(Matrix4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    // The camera's own axes are x right, y up, z forward; the GPU looks down -z.
    return glm::scale(Matrix4(1.0f), Vector3(1.0f, 1.0f, -1.0f)) * glm::inverse(world);
}

Matrix4 Camera::projectionMatrix(float aspectRatio) const {
    const float fov = math::Clamp(fieldOfView, 1.0f, 179.0f) * math::kDeg2Rad;
    // The projection needs a positive near plane and a far plane beyond it, whatever the fields
    // hold.
    const float nearPlane = std::max(1e-4f, nearClipPlane);
    const float farPlane = std::max(nearPlane * 1.001f, farClipPlane);
    return glm::perspective(fov, aspectRatio > 0.0f ? aspectRatio : 1.0f, nearPlane, farPlane);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    const Vector4 clip = projectionMatrix(aspect()) * viewMatrix() * Vector4(world, 1.0f);
    // Measured along forward, so a point behind the camera gets a negative z; x and y alone would
    // not show that.
    const float distance = math::Dot(world - transform().position(), transform().forward());
    // In the plane through the eye w is 0 and the divide has no result, so the viewport's centre
    // is returned.
    if (std::fabs(clip.w) < 1e-12f) return {0.5f, 0.5f, distance};
    return {(clip.x / clip.w + 1.0f) * 0.5f, (clip.y / clip.w + 1.0f) * 0.5f, distance};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    const Vector3 v = WorldToViewportPoint(world);
    const PixelRect p = pixelRect();
    const float xFromLeft = static_cast<float>(p.x) + v.x * static_cast<float>(p.width);
    const float yFromBottom = static_cast<float>(p.y) + v.y * static_cast<float>(p.height);
    return {xFromLeft, static_cast<float>(Application::screenHeight()) - yFromBottom, v.z};
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
    const PixelRect p = pixelRect();
    const float yFromBottom = static_cast<float>(Application::screenHeight()) - screen.y;
    const float nx =
        p.width > 0 ? (screen.x - static_cast<float>(p.x)) / static_cast<float>(p.width) * 2.0f - 1.0f : 0.0f;
    const float ny =
        p.height > 0 ? (yFromBottom - static_cast<float>(p.y)) / static_cast<float>(p.height) * 2.0f - 1.0f
                     : 0.0f;
    const Matrix4 inv = glm::inverse(projectionMatrix(aspect()) * viewMatrix());
    // Clip depth -1 is the near plane and 1 the far plane, so the ray starts on the near plane and
    // not at the eye.
    Vector4 nearPoint = inv * Vector4(nx, ny, -1.0f, 1.0f);
    Vector4 farPoint = inv * Vector4(nx, ny, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return {Vector3(nearPoint), math::Normalized(Vector3(farPoint) - Vector3(nearPoint))};
}

void Camera::OnEnable() {
    if (World* w = gameObject().world(); w != nullptr && !registered_) {
        w->GetOrAddSystem<RenderSystem>().Register(*this);
        registered_ = true;
    }
}

void Camera::OnDisable() {
    if (World* w = gameObject().world(); w != nullptr && registered_) {
        if (RenderSystem* s = w->GetSystem<RenderSystem>()) s->Unregister(*this);
    }
    registered_ = false;
}

void Camera::OnDestroy() {
    OnDisable();
}

}  // namespace platform
