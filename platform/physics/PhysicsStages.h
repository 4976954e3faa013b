#pragma once
// The stages of the physics world, one source file each, over the records of PhysicsInternal.h
// (the physics module's own sources only):
// - placement of colliders (PhysicsPlacement.cpp): a collider's Bullet object or compound child,
// - bodies (PhysicsBodies.cpp): a rigid body's compound, mass and settings, joining and leaving,
// - contacts (PhysicsContacts.cpp): which pairs may meet, and their enter, stay and exit events,
// - the step (PhysicsStep.cpp): sync with the transforms, forces, wheels, Bullet, write-back.
#include "platform/physics/PhysicsInternal.h"

namespace platform::physics_detail {

inline const Tag* TagOf(const void* userPointer) {
    return static_cast<const Tag*>(userPointer);
}

/// A world point in the frame of a base pose.
inline Vector3 LocalOf(const Vector3& worldPos, const Vector3& basePos, const Quaternion& baseRot) {
    return glm::inverse(baseRot) * (worldPos - basePos);
}

// ---- placement of colliders ----
/// What a collider's shape is built from: a change in any of it rebuilds the shape. Inline: the step
/// compares it for every collider.
inline ShapeKey MakeKey(const ColliderShape& d, const Vector3& scale, bool trigger, bool onBody) {
    ShapeKey k;
    k.type = d.type;
    k.center = d.center;
    k.size = d.size;
    k.radius = d.radius;
    k.height = d.height;
    k.direction = d.direction;
    k.vertices = d.vertices != nullptr ? d.vertices->data() : nullptr;
    k.vertexCount = d.vertices != nullptr ? d.vertices->size() : 0;
    k.triangleCount = d.triangles != nullptr ? d.triangles->size() : 0;
    k.meshVersion = d.meshVersion;
    k.scale = scale;
    k.trigger = trigger;
    k.onBody = onBody;
    return k;
}
/// The record of the nearest rigid body at or above the object, or null.
BodyData* NearestBody(const GameObject& object);
/// Builds the collider's shape and puts it into the world: a child of its body's compound, or a
/// standalone object (static collider or trigger).
void Place(WorldData& w, ColliderData& cd);
/// Takes the collider out of the world; its body's shape is refreshed unless told otherwise.
void Unplace(WorldData& w, ColliderData& cd, bool refreshBody = true);
void Replace(WorldData& w, ColliderData& cd);
/// Places the colliders whose body left, under their new nearest body.
void PlaceHomeless(WorldData& w);

// ---- bodies ----
/// After the body's compound changed: bounds, mass, continuous detection and filter groups.
void RefreshBodyShape(WorldData& w, BodyData& b);
void UpdateMassProps(BodyData& b);
/// Brings Bullet's copy of the body's settings (kinematic, mass, gravity, constraints, continuous
/// detection, centre of mass) up to date with the component; initial applies every one.
void ApplySettings(WorldData& w, BodyData& b, bool initial);
/// The object's pose from the body's (centre-of-mass) pose.
btTransform ObjectPose(const BodyData& b);
void SetComPose(WorldData& w, BodyData& b, const btTransform& objectPose);
void RegisterBody(WorldData& w, Rigidbody& rb);
void UnregisterBody(WorldData& w, Rigidbody& rb);

// ---- contacts ----
/// Compound children meet unless one is the placeholder or the layer matrix keeps them apart.
bool ChildShapesMayMeet(const btCollisionShape* s0, const btCollisionShape* s1);
/// A collider leaves: its partners get their exit now.
void EndPairsOf(WorldData& w, ColliderData& cd);
/// The contacts of the step just run, then exits, enters and stays in pair order.
void DispatchEvents(WorldData& w);

// ---- the step ----
/// Brings the world up to date with the transforms, shapes, layers and settings.
void Sync(WorldData& w, bool forStep);
void Step(WorldData& w, float dt);

}  // namespace platform::physics_detail
