// The casts' trees: every Bullet object's current bounds, solids and triggers apart.
#include "platform/physics/PhysicsInternal.h"

namespace platform::physics_detail {

namespace {

btDbvtVolume BoundsOf(const btCollisionObject& object) {
    btVector3 lo;
    btVector3 hi;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), lo, hi);
    return btDbvtVolume::FromMM(lo, hi);
}

bool SamePose(const btTransform& a, const btTransform& b) {
    return a.getOrigin() == b.getOrigin() && a.getBasis()[0] == b.getBasis()[0] &&
           a.getBasis()[1] == b.getBasis()[1] && a.getBasis()[2] == b.getBasis()[2];
}

}  // namespace

void RayEnter(WorldData& w, ColliderData& cd) {
    if (!cd.object || cd.rayLeaf != nullptr) return;
    RayTrees& rays = w.rays;
    if (cd.trigger) {
        cd.rayLeaf = rays.triggers.insert(BoundsOf(*cd.object), cd.object.get());
        cd.rayLayer = cd.layer >= 0 && cd.layer < 32 ? cd.layer : 0;
        if (rays.triggersOnLayer[static_cast<std::size_t>(cd.rayLayer)]++ == 0) {
            rays.triggerLayers |= LayerBit(cd.rayLayer);
        }
    } else {
        cd.rayLeaf = rays.solids.insert(BoundsOf(*cd.object), cd.object.get());
    }
}

void RayMove(WorldData& w, ColliderData& cd) {
    if (cd.rayLeaf == nullptr) return;
    btDbvtVolume bounds = BoundsOf(*cd.object);
    (cd.trigger ? w.rays.triggers : w.rays.solids).update(cd.rayLeaf, bounds);
}

void RayLeave(WorldData& w, ColliderData& cd) {
    if (cd.rayLeaf == nullptr) return;
    RayTrees& rays = w.rays;
    if (cd.trigger) {
        rays.triggers.remove(cd.rayLeaf);
        if (--rays.triggersOnLayer[static_cast<std::size_t>(cd.rayLayer)] == 0) {
            rays.triggerLayers &= ~LayerBit(cd.rayLayer);
        }
    } else {
        rays.solids.remove(cd.rayLeaf);
    }
    cd.rayLeaf = nullptr;
}

void RayEnter(WorldData& w, BodyData& b) {
    if (b.rayLeaf != nullptr) return;
    b.rayPose = b.body->getWorldTransform();
    b.rayLeaf = w.rays.solids.insert(BoundsOf(*b.body), b.body.get());
}

void RayLeave(WorldData& w, BodyData& b) {
    if (b.rayLeaf == nullptr) return;
    w.rays.solids.remove(b.rayLeaf);
    b.rayLeaf = nullptr;
}

void RefreshBodyLeaves(WorldData& w) {
    w.rays.bodiesMoved = false;
    for (auto& owned : w.bodies) {
        BodyData& b = *owned;
        if (b.rayLeaf == nullptr) continue;
        // A body at rest keeps its leaf; a reshaped one was re-entered or has a new pose key.
        if (SamePose(b.rayPose, b.body->getWorldTransform()) && !b.rayReshaped) continue;
        b.rayPose = b.body->getWorldTransform();
        b.rayReshaped = false;
        btDbvtVolume bounds = BoundsOf(*b.body);
        w.rays.solids.update(b.rayLeaf, bounds);
    }
}

}  // namespace platform::physics_detail
