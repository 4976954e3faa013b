#pragma once
// The Bullet side of the physics module, shared by its source files only (game code never includes
// this header).
//
// Design decisions:
// - Every Bullet collision object and every collider shape carries a Tag as its user pointer, so a
//   manifold, a ray hit or a contact test leads back to our collider: a body's compound children
//   carry their ColliderData, standalone objects (static colliders, triggers) theirs, bodies their
//   BodyData. An empty body holds a tiny placeholder child that collides with nothing.
// - Triggers are always standalone objects (Bullet's no-contact-response flag is per object), and
//   a trigger on a body follows it every step.
#include <BulletCollision/BroadphaseCollision/btDbvt.h>
#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace platform {
class ConstantForce;
}  // namespace platform

namespace platform::physics_detail {

inline btVector3 ToBt(const Vector3& v) {
    return {v.x, v.y, v.z};
}
inline Vector3 FromBt(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}
inline btQuaternion ToBt(const Quaternion& q) {
    return {q.x, q.y, q.z, q.w};
}
inline Quaternion FromBt(const btQuaternion& q) {
    return Quaternion(q.w(), q.x(), q.y(), q.z());
}
inline btTransform ToBt(const Vector3& p, const Quaternion& q) {
    return btTransform(ToBt(q), ToBt(p));
}
inline bool Gone(const std::weak_ptr<LifeToken>& token) {
    const auto t = token.lock();
    return !t || !t->alive;
}
inline bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
inline bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

/// Contacts closer than this count as touching.
inline constexpr float kTouchDistance = 0.01f;

enum class Kind { Body, Collider, Placeholder };

struct Tag {
    explicit Tag(Kind k) : kind(k) {}
    Kind kind;
};

struct BodyData;

/// What a collider's shape was built from; a change means a rebuild.
struct ShapeKey {
    ColliderShape::Type type = ColliderShape::Type::None;
    Vector3 center{0.0f};
    Vector3 size{0.0f};
    float radius = 0.0f;
    float height = 0.0f;
    int direction = 1;
    const void* vertices = nullptr;
    std::size_t vertexCount = 0;
    std::size_t triangleCount = 0;
    std::uint64_t meshVersion = 0;
    Vector3 scale{1.0f};
    bool trigger = false;
    bool onBody = false;
    bool operator==(const ShapeKey&) const = default;
};

struct ColliderData : Tag {
    ColliderData() : Tag(Kind::Collider) {}
    Collider* owner = nullptr;
    std::weak_ptr<LifeToken> ownerToken;  // guards against an owner deleted without leaving the world
    std::uint64_t serial = 0;
    std::unique_ptr<btCollisionShape> shape;  // null: inert (empty or bad geometry)
    std::vector<btScalar> meshVertices;
    std::vector<int> meshIndices;
    std::unique_ptr<btTriangleIndexVertexArray> meshArray;
    btAlignedObjectArray<btVector3> hullPlanes;  // convex hulls: for the point-inside test
    std::unique_ptr<btCollisionObject> object;   // standalone: static collider or trigger
    BodyData* body = nullptr;                    // compound child, or the body a trigger follows
    bool inCompound = false;
    bool placed = false;  // in the Bullet world (standalone object added, or compound child added)
    bool trigger = false;
    int layer = 0;
    ShapeKey key;
    // Shape pose: world pose when static; relative to the body's object otherwise.
    Vector3 pos{0.0f};
    Quaternion rot{1.0f, 0.0f, 0.0f, 0.0f};
    const GameObject* parentSeen = nullptr;
    bool homeless = false;          // its body left; it is placed again at the next update
    btDbvtNode* rayLeaf = nullptr;  // standalone objects: its leaf in the casts' trees
    int rayLayer = 0;               // the layer it was entered under
};

struct BodyData : Tag {
    BodyData() : Tag(Kind::Body) {}
    Rigidbody* owner = nullptr;
    std::weak_ptr<LifeToken> ownerToken;
    std::uint64_t serial = 0;
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;
    std::vector<ColliderData*> solids;    // compound children, in joining order
    std::vector<ColliderData*> triggers;  // triggers that follow the body
    std::vector<WheelCollider*> wheels;
    bool placeholder = false;
    bool inWorld = false;
    // Object pose as last written or read (teleport detection).
    Vector3 lastPos{0.0f};
    Quaternion lastRot{1.0f, 0.0f, 0.0f, 0.0f};
    // Settings as applied to Bullet.
    float mass = -1.0f;
    Vector3 com{0.0f};
    bool kinematic = false;
    bool gravityOn = true;
    int constraints = 0;
    CollisionDetectionMode ccd = CollisionDetectionMode::Discrete;
    bool massDirty = true;
    std::uint32_t group = 0;
    std::uint32_t mask = 0;
    Vector3 preStepVelocity{0.0f};
    btDbvtNode* rayLeaf = nullptr;  // its leaf in the casts' tree of solids
    btTransform rayPose;            // the pose its leaf was last sized for
    bool rayReshaped = false;       // its compound changed since: the leaf needs new bounds
};

/// What casts search: the current bounds of every Bullet object in two trees, solids (static
/// colliders and bodies) and triggers, so a cast that cannot hit a trigger never visits one.
/// Bullet's own broadphase keeps its trigger pairs; its bounds can lag a step behind a body.
struct RayTrees {
    btDbvt solids;
    btDbvt triggers;
    std::array<int, 32> triggersOnLayer{};
    std::uint32_t triggerLayers = 0;  // layers that hold a trigger
    bool bodiesMoved = true;          // body leaves to bring up to date before the next cast
    btAlignedObjectArray<const btDbvtNode*> stack;
};

/// Layers a layer collides with (the application-wide matrix).
std::uint32_t LayerCollisionMask(int layer);
bool LayersCollide(int a, int b);
std::uint64_t LayerMatrixVersion();
inline std::uint32_t LayerBit(int layer) {
    return layer >= 0 && layer < 32 ? (1u << layer) : 1u;
}

/// The collider a Bullet object (with a compound child index, -1 for none) stands for.
ColliderData* ResolveCollider(const btCollisionObject* object, int childIndex);
/// The collider behind a wrapper of a contact test (walks up to the shape that carries one).
ColliderData* ResolveCollider(const btCollisionObjectWrapper* wrapper);
/// Exact ray test against one collider's shape placed at shapeWorld: the fraction along from..to
/// of the first surface met and its world normal. A ray that starts inside a solid meets nothing
/// of it; mesh triangles are met from their front only.
bool RayShape(const ColliderData& collider, const btTransform& shapeWorld, const btVector3& from,
              const btVector3& to, float& fraction, btVector3& normal);

struct RayResult {
    ColliderData* collider = nullptr;
    float fraction = 1.0f;
    btVector3 normal{0, 1, 0};
};

/// True when the world point lies inside the collider's solid (meshes have no inside).
bool ContainsPoint(const ColliderData& collider, const btVector3& worldPoint);
/// World transform of a collider's shape as Bullet has it now.
btTransform ShapeWorldTransform(const ColliderData& collider);

/// Builds the shape of a collider from its fields and its object's world scale (null when inert).
void BuildShape(ColliderData& data, const ColliderShape& desc, const Vector3& scale, bool onBody);
/// Volume of a built shape, for sharing a body's mass among its colliders.
float ShapeVolume(const btCollisionShape& shape);

/// Keeps pairs apart that must not meet: parts of one body, two static or kinematic sides,
/// triggers without a body on either side, and layers the matrix separates.
struct PairFilter final : btOverlapFilterCallback {
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;
};
bool ShouldCollide(const Tag* a, const Tag* b);

/// A collider pair in contact, keyed by the two colliders' serials (lower first).
struct PairKey {
    std::uint64_t low = 0;
    std::uint64_t high = 0;
    bool operator<(const PairKey& o) const { return low != o.low ? low < o.low : high < o.high; }
};

struct GatheredPoint {
    btVector3 point;
    btVector3 normalOnLow;  // from the high collider towards the low one
    float distance = 0.0f;
    float impulse = 0.0f;
};

struct PairState {
    ColliderData* low = nullptr;
    ColliderData* high = nullptr;
    bool trigger = false;
    bool enteredLow = false;   // enter delivered to the low side
    bool enteredHigh = false;  // and to the high side
    std::int64_t seenStep = -1;
    std::vector<GatheredPoint> points;
};

/// A grounded wheel during one physics step: where and how its tyre meets the ground, its grip
/// limits for the step and the impulses the tyre solver has accumulated so far.
struct WheelContact {
    WheelCollider* wheel = nullptr;
    btVector3 app{0, 0, 0};    // where forces act
    btVector3 point{0, 0, 0};  // contact
    btVector3 normal{0, 1, 0};
    btVector3 up{0, 1, 0};
    btVector3 fwd{0, 0, 1};
    btVector3 side{1, 0, 0};
    btRigidBody* ground = nullptr;      // a dynamic body under the wheel, pushed back
    btVector3 groundVelocity{0, 0, 0};  // a kinematic ground's velocity
    ColliderData* groundCollider = nullptr;
    float radius = 0.4f;
    float inertia = 1.0f;
    float load = 0.0f;
    float denomLong = 0.0f;
    float denomLat = 0.0f;
    float maxLong = 0.0f;
    float maxLat = 0.0f;
    float maxBrake = 0.0f;
    float peakLong = 0.0f;  // the most grip each direction has, for the friction ellipse
    float peakLat = 0.0f;
    float accLong = 0.0f;
    float accLat = 0.0f;
    float accBrake = 0.0f;
    float sideSlip = 0.0f;
};

/// Everything one PhysicsSystem owns. Records come before the Bullet world so that they outlive it.
struct WorldData {
    std::vector<std::unique_ptr<BodyData>> bodies;
    std::vector<std::unique_ptr<ColliderData>> colliders;
    std::vector<ConstantForce*> forces;
    std::vector<std::weak_ptr<LifeToken>> forceTokens;  // parallel to forces
    std::vector<WheelCollider*> wheels;
    std::vector<std::weak_ptr<LifeToken>> wheelTokens;  // parallel to wheels
    std::map<PairKey, PairState> pairs;
    std::uint64_t nextSerial = 1;
    std::int64_t steps = 0;
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    std::uint64_t matrixVersion = 0;
    bool wheelsDirty = true;
    bool homelessPending = false;
    /// Standalone objects placed or moved since the last step: awake for one step.
    std::vector<ColliderData*> freshStatics;
    /// Continuous bodies and where their step began.
    struct ContinuousStart {
        BodyData* body;
        btVector3 from;
    };
    std::vector<ContinuousStart> continuousStarts;
    /// The wheel step's working list, reused body after body.
    std::vector<WheelContact> wheelContacts;
    RayTrees rays;

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;
    btSphereShape placeholderShape{0.01f};
    Tag placeholderTag{Kind::Placeholder};
};

/// Runs the wheels of one body for one step (ray casts, suspension, tyres).
void SimulateWheels(WorldData& world, BodyData& body, float dt, bool applyForces);
/// Ray test that ignores one body, triggers, and colliders the layer matrix keeps from `layer`.
bool WheelRay(WorldData& world, const BodyData& self, int layer, const btVector3& from, const btVector3& to,
              btVector3& point, btVector3& normal, float& fraction, ColliderData*& hit);

/// Friend of the components: reaches their private physics state.
struct Access {
    static ColliderData*& Data(Collider& c) { return c.physics_; }
    static BodyData*& Data(Rigidbody& r) { return r.physics_; }
    static WheelCollider::State& State(WheelCollider& w) { return w.state_; }
    static void ClearForces(Rigidbody& r) {
        r.force_ = r.acceleration_ = r.impulse_ = r.velocityChange_ = Vector3(0.0f);
        r.torque_ = r.angularAcceleration_ = r.angularImpulse_ = r.angularVelocityChange_ = Vector3(0.0f);
        r.hasPendingForces_ = false;
    }
    static void ApplyForces(Rigidbody& r, btRigidBody& body) {
        if (!r.hasPendingForces_) return;
        const btScalar inverseMass = body.getInvMass();
        const btScalar mass = inverseMass > 0 ? 1.0f / inverseMass : 0.0f;
        const btMatrix3x3 inertia = body.getInvInertiaTensorWorld().inverse();
        body.applyCentralForce(ToBt(r.force_ + r.acceleration_ * mass));
        body.applyCentralImpulse(ToBt(r.impulse_ + r.velocityChange_ * mass));
        body.applyTorque(ToBt(r.torque_) + inertia * ToBt(r.angularAcceleration_));
        body.applyTorqueImpulse(ToBt(r.angularImpulse_) + inertia * ToBt(r.angularVelocityChange_));
        body.activate(true);
        ClearForces(r);
    }
    static bool TakeMove(Rigidbody& r, Vector3& position, Quaternion& rotation) {
        if (!r.hasMoveTarget_ && !r.hasMoveRotation_) return false;
        if (r.hasMoveTarget_) position = r.movePosition_;
        if (r.hasMoveRotation_) rotation = r.moveRotation_;
        r.hasMoveTarget_ = r.hasMoveRotation_ = false;
        return true;
    }
    static void SetRestState(Rigidbody& r, const Vector3& v, const Vector3& w) {
        r.velocity_ = v;
        r.angularVelocity_ = w;
    }
    static Vector3 StoredVelocity(const Rigidbody& r) { return r.velocity_; }
    static Vector3 StoredAngularVelocity(const Rigidbody& r) { return r.angularVelocity_; }
};

// ---- the casts' trees (PhysicsRays.cpp) ----
/// A standalone object (static collider or trigger) entered the Bullet world, moved, or left it.
void RayEnter(WorldData& w, ColliderData& cd);
void RayMove(WorldData& w, ColliderData& cd);
void RayLeave(WorldData& w, ColliderData& cd);
/// A body entered the Bullet world or left it; BodiesMoved after anything that moves one, and
/// BodyReshaped after its compound changed (the leaves follow before the next cast).
void RayEnter(WorldData& w, BodyData& b);
void RayLeave(WorldData& w, BodyData& b);
inline void BodiesMoved(WorldData& w) {
    w.rays.bodiesMoved = true;
}
inline void BodyReshaped(WorldData& w, BodyData& b) {
    b.rayReshaped = true;
    w.rays.bodiesMoved = true;
}
void RefreshBodyLeaves(WorldData& w);

/// The nearest collider along from..to that accept() lets through: the solids, and the triggers
/// on the layers of triggerLayers (0: none), tested exactly by our own shape tests (Bullet's
/// convex casts lose millimetres against large boxes).
template <class Accept>
bool CastRay(WorldData& w, const btVector3& from, const btVector3& to, std::uint32_t triggerLayers,
             Accept&& accept, RayResult& result) {
    result = RayResult{};
    const btVector3 delta = to - from;
    const float length = delta.length();
    if (!(length > 0.0f)) return false;
    const btVector3 dir = delta / length;
    btVector3 inverse;
    unsigned int signs[3];
    for (int i = 0; i < 3; ++i) {
        inverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
        signs[i] = inverse[i] < 0.0f ? 1u : 0u;
    }
    auto test = [&](ColliderData* cd, const btTransform& pose) {
        if (cd == nullptr || !cd->shape || !accept(*cd)) return;
        float fraction = 1.0f;
        btVector3 normal;
        if (RayShape(*cd, pose, from, to, fraction, normal) && fraction < result.fraction) {
            result.fraction = fraction;
            result.normal = normal;
            result.collider = cd;
        }
    };
    // Depth first; the reach shrinks to the nearest hit so far, so what lies beyond it is skipped.
    auto search = [&](const btDbvt& tree) {
        if (tree.m_root == nullptr) return;
        auto& stack = w.rays.stack;
        stack.resize(0);
        stack.push_back(tree.m_root);
        while (stack.size() > 0) {
            const btDbvtNode* node = stack[stack.size() - 1];
            stack.pop_back();
            btVector3 bounds[2] = {node->volume.Mins(), node->volume.Maxs()};
            btScalar tmin = 1.0f;
            if (!btRayAabb2(from, inverse, signs, bounds, tmin, 0.0f, result.fraction * length)) continue;
            if (node->isinternal()) {
                stack.push_back(node->childs[0]);
                stack.push_back(node->childs[1]);
                continue;
            }
            const auto* object = static_cast<const btCollisionObject*>(node->data);
            const auto* tag = static_cast<const Tag*>(object->getUserPointer());
            if (tag == nullptr) continue;
            if (tag->kind == Kind::Collider) {
                test(const_cast<ColliderData*>(static_cast<const ColliderData*>(tag)),
                     object->getWorldTransform());
            } else if (tag->kind == Kind::Body) {
                const auto* body = static_cast<const BodyData*>(tag);
                for (int i = 0; i < body->compound->getNumChildShapes(); ++i) {
                    test(ResolveCollider(object, i),
                         object->getWorldTransform() * body->compound->getChildTransform(i));
                }
            }
        }
    };
    if (w.rays.bodiesMoved) RefreshBodyLeaves(w);
    search(w.rays.solids);
    if ((triggerLayers & w.rays.triggerLayers) != 0) search(w.rays.triggers);
    return result.collider != nullptr;
}

}  // namespace platform::physics_detail
