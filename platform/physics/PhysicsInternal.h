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

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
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
    LifeLink ownerToken;  // guards against an owner deleted without leaving the world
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
    std::uint64_t poseSeen = 0;     // Transform::writes() when its pose was last taken
    btDbvtNode* rayLeaf = nullptr;  // standalone objects: its leaf in the casts' trees
    int rayLayer = 0;               // the layer it was entered under
};

struct BodyData : Tag {
    BodyData() : Tag(Kind::Body) {}
    Rigidbody* owner = nullptr;
    LifeLink ownerToken;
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
    btDbvtNode* rayLeaf = nullptr;  // its leaf in the casts' tree of bodies
    btTransform rayPose;            // the pose its leaf was last sized for
    bool rayReshaped = false;       // its compound changed since: the leaf needs new bounds
    // Its children's world poses as the casts test them, with the pose and the compound they were
    // taken from: the casts of one step share them.
    std::vector<btTransform> rayChildPoses;
    btTransform rayChildBase;
    int rayChildRevision = -1;
    bool rayChildrenStale = true;
};

/// A coarse grid over the ground plan (x, z) beside the trees, for the short casts that are most
/// of them (wheels, sensors): each cell lists the leaves of the static colliders and of the bodies
/// whose bounds reach over it, and the cells at the edges reach on outwards, so every object is
/// listed somewhere. A cast whose ground plan lies over a few cells tests what those list and
/// nothing else. The cells are sized from the static colliders' extent.
struct RayGrid {
    float originX = 0.0f;
    float originZ = 0.0f;
    float inverseSize = 0.0f;  // cells per metre; 0: one cell holds everything
    int columns = 1;
    int rows = 1;
    // Cell c lists staticLeaves[staticStart[c] .. staticStart[c + 1]), bodies the same.
    std::vector<std::uint32_t> staticStart{0, 0};
    std::vector<const btDbvtNode*> staticLeaves;
    std::vector<std::uint32_t> bodyStart{0, 0};
    std::vector<const btDbvtNode*> bodyLeaves;
    std::vector<const btDbvtNode*> bodyScratch;  // the bodies' leaves while their lists are made
    bool staticsStale = true;  // a static collider joined, moved or left since the lists were made
    bool bodiesStale = true;   // a body joined, moved or left

    int Column(float x) const { return Cell((x - originX) * inverseSize, columns); }
    int Row(float z) const { return Cell((z - originZ) * inverseSize, rows); }
    static int Cell(float at, int count) {
        if (!(at >= 1.0f)) return 0;  // before the second cell, or not a number
        if (at >= static_cast<float>(count - 1)) return count - 1;
        return static_cast<int>(at);
    }
};

/// What casts search: the current bounds of every Bullet object in three trees, static colliders,
/// bodies and triggers, so a cast that cannot hit a trigger never visits one, and the grid over
/// the first two for short casts. The static tree and the trigger tree are rebuilt top-down after
/// objects joined or left them (a scene load), the body tree is kept in shape a little after each
/// step's moves. Bullet's own broadphase keeps the trigger pairs; its bounds can lag a step behind
/// a body.
struct RayTrees {
    btDbvt statics;
    btDbvt bodies;
    btDbvt triggers;
    bool staticsChanged = false;  // joined or left since the last rebuild
    bool triggersChanged = false;
    std::array<int, 32> triggersOnLayer{};
    std::uint32_t triggerLayers = 0;  // layers that hold a trigger
    bool bodiesMoved = true;          // body leaves to bring up to date before the next cast
    RayGrid grid;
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
    btVector3 app{0, 0, 0};        // where forces act
    btVector3 rel{0, 0, 0};        // app from the body's centre of mass: impulses move no mass centre
    btVector3 groundRel{0, 0, 0};  // and from the ground body's
    btVector3 point{0, 0, 0};      // contact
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
    std::vector<LifeLink> forceTokens;  // parallel to forces
    std::vector<WheelCollider*> wheels;
    std::vector<LifeLink> wheelTokens;  // parallel to wheels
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
    static Quaternion SteerTurn(const WheelCollider& w, float degrees) { return w.SteerTurn(degrees); }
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
    b.rayChildrenStale = true;
    w.rays.bodiesMoved = true;
}
void RefreshBodyLeaves(WorldData& w);
/// The grid's lists of static colliders (sizing its cells anew) and of bodies, from the trees' leaves.
void RebuildStaticCells(WorldData& w);
void RebuildBodyCells(WorldData& w);

/// A ray as the slab test reads it: where it starts, the inverse of its unit direction per axis
/// (a huge value along an axis it does not move on) and how far it reaches.
struct RaySlab {
    btVector3 from;
    btVector3 inverse;

    /// Whether the ray meets the box before `reach`: the span where it is inside all three slabs
    /// is not empty and overlaps [0, reach). Branch-free; the same answer as Bullet's btRayAabb2.
    bool Crosses(const btDbvtAabbMm& box, float reach) const {
        const btVector3& lo = box.Mins();
        const btVector3& hi = box.Maxs();
        const float x0 = (lo.x() - from.x()) * inverse.x();
        const float x1 = (hi.x() - from.x()) * inverse.x();
        const float y0 = (lo.y() - from.y()) * inverse.y();
        const float y1 = (hi.y() - from.y()) * inverse.y();
        const float z0 = (lo.z() - from.z()) * inverse.z();
        const float z1 = (hi.z() - from.z()) * inverse.z();
        const float enter = std::max(std::max(std::min(x0, x1), std::min(y0, y1)), std::min(z0, z1));
        const float leave = std::min(std::min(std::max(x0, x1), std::max(y0, y1)), std::max(z0, z1));
        return enter <= leave && enter < reach && leave > 0.0f;
    }
};

inline bool SameBits(const btVector3& a, const btVector3& b) {
    std::array<std::uint32_t, 3> x;
    std::array<std::uint32_t, 3> y;
    std::memcpy(x.data(), &a.x(), sizeof(x));
    std::memcpy(y.data(), &b.x(), sizeof(y));
    return x == y;
}

/// The world poses of a body's compound children at the body's pose `base`, kept while neither
/// the pose (to the bit) nor the compound changes.
inline const btTransform* ChildPoses(BodyData& b, const btTransform& base) {
    const int revision = b.compound->getUpdateRevision();
    const btMatrix3x3& basis = base.getBasis();
    const btMatrix3x3& kept = b.rayChildBase.getBasis();
    if (b.rayChildrenStale || revision != b.rayChildRevision ||
        !SameBits(base.getOrigin(), b.rayChildBase.getOrigin()) || !SameBits(basis[0], kept[0]) ||
        !SameBits(basis[1], kept[1]) || !SameBits(basis[2], kept[2])) {
        const int n = b.compound->getNumChildShapes();
        b.rayChildPoses.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i)
            b.rayChildPoses[static_cast<std::size_t>(i)] = base * b.compound->getChildTransform(i);
        b.rayChildBase = base;
        b.rayChildRevision = revision;
        b.rayChildrenStale = false;
    }
    return b.rayChildPoses.data();
}

/// The nearest collider along from..to that accept() lets through: the static colliders, the
/// bodies but `skip` (a cast from inside a body that can never hit it), and the triggers on the
/// layers of triggerLayers (0: none), tested exactly by our own shape tests (Bullet's convex casts
/// lose millimetres against large boxes).
template <class Accept>
bool CastRay(WorldData& w, const btVector3& from, const btVector3& to, std::uint32_t triggerLayers,
             Accept&& accept, RayResult& result, const BodyData* skip = nullptr) {
    result = RayResult{};
    const btVector3 delta = to - from;
    const float length = delta.length();
    if (!(length > 0.0f)) return false;
    const btVector3 dir = delta / length;
    RaySlab ray{from, btVector3(0, 0, 0)};
    for (int i = 0; i < 3; ++i) ray.inverse[i] = dir[i] == 0.0f ? BT_LARGE_FLOAT : 1.0f / dir[i];
    auto test = [&](ColliderData* cd, const btTransform& pose) {
        float fraction = 1.0f;
        btVector3 normal;
        if (RayShape(*cd, pose, from, to, fraction, normal) && fraction < result.fraction) {
            result.fraction = fraction;
            result.normal = normal;
            result.collider = cd;
        }
    };
    // A leaf of the trees: a standalone collider or a body's compound children.
    auto visit = [&](const btDbvtNode* node) {
        const auto* object = static_cast<const btCollisionObject*>(node->data);
        const auto* tag = static_cast<const Tag*>(object->getUserPointer());
        if (tag == nullptr) return;
        if (tag->kind == Kind::Collider) {
            auto* cd = const_cast<ColliderData*>(static_cast<const ColliderData*>(tag));
            if (cd->shape && accept(*cd)) test(cd, object->getWorldTransform());
        } else if (tag->kind == Kind::Body) {
            auto* body = const_cast<BodyData*>(static_cast<const BodyData*>(tag));
            if (body == skip) return;
            const int children = body->compound->getNumChildShapes();
            const btTransform* poses = nullptr;
            for (int i = 0; i < children; ++i) {
                ColliderData* cd = ResolveCollider(object, i);
                if (cd == nullptr || !cd->shape || !accept(*cd)) continue;
                if (poses == nullptr) poses = ChildPoses(*body, object->getWorldTransform());
                test(cd, poses[i]);
            }
        }
    };
    // Depth first; the reach shrinks to the nearest hit so far, so what lies beyond it is skipped.
    auto search = [&](btDbvt& tree) {
        if (tree.m_root == nullptr) return;
        auto& stack = w.rays.stack;
        if (stack.size() < 64) stack.resize(64);
        const btDbvtNode** nodes = &stack[0];
        int capacity = stack.size();
        int depth = 0;
        nodes[depth++] = tree.m_root;
        while (depth > 0) {
            const btDbvtNode* node = nodes[--depth];
            if (!ray.Crosses(node->volume, result.fraction * length)) continue;
            if (node->isinternal()) {
                if (depth + 2 > capacity) {
                    stack.resize(capacity * 2);
                    nodes = &stack[0];
                    capacity = stack.size();
                }
                nodes[depth++] = node->childs[0];
                nodes[depth++] = node->childs[1];
                continue;
            }
            visit(node);
        }
    };
    RayTrees& trees = w.rays;
    if (trees.bodiesMoved) RefreshBodyLeaves(w);
    RayGrid& grid = trees.grid;
    if (grid.staticsStale) RebuildStaticCells(w);
    if (grid.bodiesStale) RebuildBodyCells(w);
    const int column0 = grid.Column(std::min(from.x(), to.x()));
    const int column1 = grid.Column(std::max(from.x(), to.x()));
    const int row0 = grid.Row(std::min(from.z(), to.z()));
    const int row1 = grid.Row(std::max(from.z(), to.z()));
    constexpr int kGridCells = 4;  // a cast over more cells walks the trees
    if ((column1 - column0 + 1) * (row1 - row0 + 1) <= kGridCells) {
        // A leaf over several of the cells is tested once.
        const bool several = column1 != column0 || row1 != row0;
        std::array<const btDbvtNode*, 32> seen;  // read only below seenCount: left unfilled
        std::size_t seenCount = 0;
        auto cells = [&](const std::vector<std::uint32_t>& start,
                         const std::vector<const btDbvtNode*>& leaves) {
            for (int row = row0; row <= row1; ++row) {
                for (int column = column0; column <= column1; ++column) {
                    const std::size_t cell =
                        static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns) +
                        static_cast<std::size_t>(column);
                    for (std::uint32_t i = start[cell]; i < start[cell + 1]; ++i) {
                        const btDbvtNode* leaf = leaves[i];
                        if (several) {
                            if (std::find(seen.begin(), seen.begin() + seenCount, leaf) !=
                                seen.begin() + seenCount)
                                continue;
                            if (seenCount < seen.size()) seen[seenCount++] = leaf;
                        }
                        if (ray.Crosses(leaf->volume, result.fraction * length)) visit(leaf);
                    }
                }
            }
        };
        cells(grid.staticStart, grid.staticLeaves);
        seenCount = 0;
        cells(grid.bodyStart, grid.bodyLeaves);
    } else {
        if (trees.staticsChanged) {
            trees.statics.optimizeTopDown(8);
            trees.staticsChanged = false;
        }
        search(trees.statics);
        search(trees.bodies);
    }
    if ((triggerLayers & trees.triggerLayers) != 0) {
        if (trees.triggersChanged) {
            trees.triggers.optimizeTopDown(8);
            trees.triggersChanged = false;
        }
        search(trees.triggers);
    }
    return result.collider != nullptr;
}

}  // namespace platform::physics_detail
