#pragma once
// Physics queries, global gravity and the layer collision matrix; includes every physics type.
//
// Design decisions:
// - Ray and line casts return the nearest hit. A collider that contains the start point is ignored
//   entirely. Casts hit triggers. Without a mask they use Layers::DefaultRaycastLayers() (every
//   layer but "Ignore Raycast" and "Waypoint"). Rays reach at most 10 km.
// - OverlapSphere returns every collider it touches, each once, triggers included, whatever lies
//   between; all layers unless a mask is given. The order is the order in which the colliders
//   joined the world, so it is the same in every run.
// - Queries see the world as of the last physics step, plus colliders added or removed since (a
//   script that moves a collider is seen after the next step, or after SyncTransforms()).
// - Gravity belongs to the running world: (0, -9.81, 0) until set, and reset to the "gravity" value
//   of each scene file that is loaded.
// - The layer collision matrix is one table for the whole application, as layer names are: every
//   pair of layers collides unless it is ignored. It applies to contacts, triggers and wheels;
//   casts and overlaps filter by their mask only.
// - Every call needs a running world (World::Current()).
#include <limits>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Value.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ConstantForce.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

namespace platform {

struct RaycastHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
    Ref<Collider> collider;

    Rigidbody* rigidbody() const;
    /// The hit body's transform when the collider has one, else the collider's own.
    Transform* transform() const;
};

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr float kMaxRayLength = 10000.0f;

    static bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance = kInfinity,
                        LayerMask mask = Layers::DefaultRaycastLayers());
    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, LayerMask mask = Layers::DefaultRaycastLayers());
    /// A cast from start to end.
    static bool Linecast(const Vector3& start, const Vector3& end,
                         LayerMask mask = Layers::DefaultRaycastLayers());
    static bool Linecast(const Vector3& start, const Vector3& end, RaycastHit& hit,
                         LayerMask mask = Layers::DefaultRaycastLayers());
    static std::vector<Ref<Collider>> OverlapSphere(const Vector3& center, float radius,
                                                    LayerMask mask = kAllLayers);

    static Vector3 gravity();
    static void SetGravity(const Vector3& gravity);
    /// Brings colliders moved by scripts up to date for queries before the next step.
    static void SyncTransforms();

    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);
    /// Sets the matrix from a list of ignored pairs, [["Projectile", "Projectile"], [8, 9], ...]
    /// (layer names or numbers); every other pair collides. Throws LoadError on a malformed list or
    /// an unknown layer name, leaving the matrix as it was.
    static void LoadIgnoredLayerPairs(const Value& pairs);
    /// Every pair collides again.
    static void ResetLayerCollisions();
};

}  // namespace platform
