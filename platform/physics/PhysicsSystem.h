#pragma once
// The physics world of one World: Bullet inside, our components outside.
//
// Design decisions:
// - One WorldSystem per World, created by the first physics component or call (GetOrAddSystem).
//   Create it at application start so that it also receives the first scene's gravity.
// - Each physics step, in order: bring the world up to date with the transforms (teleports, moved
//   static colliders, changed shapes, layers and body settings), apply constant forces, gathered
//   forces, drag and the wheels, step Bullet once with the fixed step, write the bodies back to
//   their transforms, then deliver collision and trigger events in a fixed order (the order in
//   which the colliders joined the world).
// - The Bullet objects are owned here; components hold a non-owning handle that the system clears
//   when they leave the world or when the system goes away.
// - Deterministic: no container is ordered by addresses, so the same inputs give the same results.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Layers.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/World.h"

namespace platform {

class Collider;
class Rigidbody;
class ConstantForce;
class WheelCollider;
struct RaycastHit;

namespace physics_detail {
struct WorldData;
}  // namespace physics_detail

class PhysicsSystem final : public WorldSystem {
public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    /// The physics of the world this component lives in.
    static PhysicsSystem& Of(const Component& component);
    /// The physics of the current world.
    static PhysicsSystem& Current();

    void PhysicsStep(float dt) override;
    void SceneLoaded(const Value& sceneValues) override;

    Vector3 gravity() const;
    void SetGravity(const Vector3& gravity);

    bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, LayerMask mask,
                 RaycastHit* hit);
    std::vector<Ref<Collider>> OverlapSphere(const Vector3& center, float radius, LayerMask mask);
    /// Brings moved colliders and teleported bodies up to date now.
    void SyncTransforms();

    /// Physics steps run so far.
    std::int64_t stepCount() const;
    /// Objects in the Bullet world (bodies, static colliders and triggers), for tests.
    int objectCount() const;

    // ---- used by the components ----
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(Collider& collider);
    void Unregister(Collider& collider);
    /// Rebuilds a collider's shape now (a mesh replaced with SetMesh).
    void Refresh(Collider& collider);
    void Register(ConstantForce& force);
    void Unregister(ConstantForce& force);
    void Register(WheelCollider& wheel);
    void Unregister(WheelCollider& wheel);

private:
    std::unique_ptr<physics_detail::WorldData> data_;
};

}  // namespace platform
