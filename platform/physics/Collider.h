#pragma once
// Colliders (box, sphere, capsule, mesh) and the contact record handed to collision callbacks.
//
// Design decisions:
// - A collider belongs to the nearest active Rigidbody on its object or above it; the colliders of
//   one body form one compound, moving with it. A collider with no body above it is static (it
//   still follows its transform when a script moves it).
// - A trigger never pushes anything; it reports enter / stay / exit against colliders that touch
//   it, provided one of the two sides has a rigid body (kinematic counts). Two solid colliders
//   collide when at least one has a non-kinematic body and the layer collision matrix allows it.
// - Switching a collider off, or its object, takes it out of the world at once: queries stop
//   seeing it, and its partners receive their exit callbacks there and then (the departing side
//   gets none). Destroying it does the same at the end of the frame.
// - Events are per collider and per physics step: a child collider of a compound body reports its
//   own enter, stay and exit, to the components of its own object and of its body's object. All the
//   contact points Bullet keeps for one collider pair arrive merged in one Collision.
// - Shape fields (size, radius, center, ...), isTrigger and the object's layer may be changed at
//   run time; the collider is rebuilt at the next physics step. Sizes follow the object's world
//   scale.
// - Non-convex mesh colliders are for static geometry; on a rigid body a mesh collider is used as
//   its convex hull. A mesh's triangles are one-sided: casts pass through a triangle seen from its
//   back (counter-clockwise vertices face the viewer).
// - References in Collision and ContactPoint are Refs: a record kept after its collider is gone
//   reads null instead of dangling.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace platform {

class Collider;
class Rigidbody;
class PhysicsSystem;

namespace physics_detail {
struct ColliderData;
struct Access;
}  // namespace physics_detail

/// One point of a contact, seen from one side: the normal points from the other collider
/// towards this one.
struct ContactPoint {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    /// Distance between the surfaces at the point; negative while they overlap.
    float separation = 0.0f;
    Ref<Collider> thisCollider;
    Ref<Collider> otherCollider;
};

/// What OnCollisionEnter / Stay / Exit receive. "Other" is always the other side.
struct Collision {
    Ref<Collider> collider;              // the other collider
    Ref<GameObject> gameObject;          // its object
    Ref<Rigidbody> rigidbody;            // its rigid body, null for a static collider
    Ref<Transform> transform;            // its body's transform, or its own when static
    std::vector<ContactPoint> contacts;  // empty in an exit
    /// This side's velocity minus the other side's, taken before the step that made the contact.
    Vector3 relativeVelocity{0.0f};
    /// Total impulse the solver applied to this side during the step (N s).
    Vector3 impulse{0.0f};

    int contactCount() const { return static_cast<int>(contacts.size()); }
    /// The contact point at index; throws std::out_of_range for a bad index.
    const ContactPoint& GetContact(int index) const { return contacts.at(static_cast<std::size_t>(index)); }
};

/// The geometry a collider asks for, in its object's local space (before scale).
struct ColliderShape {
    enum class Type { None, Box, Sphere, Capsule, ConvexMesh, TriangleMesh };
    Type type = Type::None;
    Vector3 center{0.0f};
    Vector3 size{0.0f};                              // box
    float radius = 0.0f;                             // sphere, capsule
    float height = 0.0f;                             // capsule, end to end
    int direction = 1;                               // capsule axis: 0 X, 1 Y, 2 Z
    const std::vector<Vector3>* vertices = nullptr;  // meshes
    const std::vector<int>* triangles = nullptr;
    std::uint64_t meshVersion = 0;
};

class Collider : public Component {
public:
    bool isTrigger = false;

    /// The rigid body this collider moves with, or null for a static collider (or one not in a scene).
    Rigidbody* attachedRigidbody() const;
    /// True while the collider takes part in the physics world.
    bool inWorld() const { return physics_ != nullptr; }
    virtual ColliderShape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    template <class T>
    static void ReflectCollider(Fields<T>& f) {
        f.field("isTrigger", &T::isTrigger);
    }

private:
    friend class PhysicsSystem;
    friend struct physics_detail::Access;
    physics_detail::ColliderData* physics_ = nullptr;
};

class BoxCollider : public Collider {
public:
    Vector3 center{0.0f};
    Vector3 size{1.0f};

    ColliderShape shape() const override;
    static void Reflect(Fields<BoxCollider>& f) {
        ReflectCollider(f);
        f.field("center", &BoxCollider::center).field("size", &BoxCollider::size);
    }
};

class SphereCollider : public Collider {
public:
    Vector3 center{0.0f};
    float radius = 0.5f;

    ColliderShape shape() const override;
    static void Reflect(Fields<SphereCollider>& f) {
        ReflectCollider(f);
        f.field("center", &SphereCollider::center).field("radius", &SphereCollider::radius);
    }
};

/// A capsule along one local axis; height is end to end, at least twice the radius.
class CapsuleCollider : public Collider {
public:
    Vector3 center{0.0f};
    float radius = 0.5f;
    float height = 2.0f;
    int direction = 1;

    ColliderShape shape() const override;
    static void Reflect(Fields<CapsuleCollider>& f) {
        ReflectCollider(f);
        f.field("center", &CapsuleCollider::center)
            .field("radius", &CapsuleCollider::radius)
            .field("height", &CapsuleCollider::height)
            .field("direction", &CapsuleCollider::direction);
    }
};

/// A mesh given as vertices and triangle indices (three per triangle), in the object's local
/// space. convex: the convex hull of the vertices (triangles are then not needed). Triangles with an
/// index out of range make the collider inert (logged once), never a crash.
class MeshCollider : public Collider {
public:
    bool convex = false;
    std::vector<Vector3> vertices;
    std::vector<int> triangles;

    /// Replaces the mesh, at once; use it (rather than editing the vectors) to change a mesh at run time.
    void SetMesh(std::vector<Vector3> newVertices, std::vector<int> newTriangles);
    ColliderShape shape() const override;
    static void Reflect(Fields<MeshCollider>& f) {
        ReflectCollider(f);
        f.field("convex", &MeshCollider::convex)
            .field("vertices", &MeshCollider::vertices)
            .field("triangles", &MeshCollider::triangles);
    }

private:
    std::uint64_t meshVersion_ = 0;
};

}  // namespace platform
