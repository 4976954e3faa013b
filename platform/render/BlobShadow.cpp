#include "platform/render/BlobShadow.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/RenderSystem.h"

namespace platform {

CARCOMBAT_COMPONENT(BlobShadow);

namespace {
/// How far below a skipped hit the ray goes on: through a thin trigger or an own body's skin.
constexpr float kStepThrough = 0.01f;
/// Colliders the ray may pass through on its way down before it gives up.
constexpr int kMaxSkips = 4;
}  // namespace

BlobShadow::Placement BlobShadow::Project() const {
    Placement out;
    const Transform& self = transform();
    Vector3 origin = self.position();
    float left = maxDistance;
    RaycastHit hit;
    for (int skips = 0; skips <= kMaxSkips && left > 0.0f; ++skips) {
        if (!Physics::Raycast(origin, -math::kUp, hit, left, layers)) return out;
        const Collider* collider = hit.collider.Get();
        // Its own colliders are those below it: a car on the turntable is a child of the turntable.
        const bool own = collider != nullptr && collider->transform().IsChildOf(self);
        const bool trigger = collider != nullptr && collider->isTrigger;
        if (!own && !trigger) break;
        left -= hit.distance + kStepThrough;
        origin = hit.point - math::kUp * kStepThrough;
        if (skips == kMaxSkips || left <= 0.0f) return out;
    }
    const float drop = math::Distance(self.position(), hit.point);
    const float rise = std::max(0.0f, drop - height);
    const float fade = fadeHeight > 0.0f ? math::Clamp01(rise / fadeHeight) : 0.0f;
    out.alpha = math::Clamp01(strength) * (1.0f - fade);
    if (out.alpha <= 0.0f) return out;
    out.visible = true;
    out.normal = hit.normal;
    // A little above the surface, so it never sinks into it.
    out.centre = hit.point + hit.normal * 0.02f;
    Vector3 along = self.forward() - hit.normal * math::Dot(self.forward(), hit.normal);
    if (math::Length(along) < 1e-4f) along = self.up() - hit.normal * math::Dot(self.up(), hit.normal);
    out.along = math::Normalized(along);
    // Higher up, a softer and wider blob.
    out.halfSize = size * (0.5f * (1.0f + 0.6f * fade));
    return out;
}

void BlobShadow::OnEnable() {
    if (World* w = gameObject().world(); w != nullptr && !registered_) {
        w->GetOrAddSystem<RenderSystem>().Register(*this);
        registered_ = true;
    }
}

void BlobShadow::OnDisable() {
    if (World* w = gameObject().world(); w != nullptr && registered_) {
        if (RenderSystem* s = w->GetSystem<RenderSystem>()) s->Unregister(*this);
    }
    registered_ = false;
}

void BlobShadow::OnDestroy() {
    OnDisable();
}

}  // namespace platform
