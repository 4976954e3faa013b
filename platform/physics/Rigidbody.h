#pragma once
// A rigid body: the object it sits on moves under physics, with the colliders on it and below it.
//
// Design decisions:
// - Stored properties are public fields (mass, drag, isKinematic, centerOfMass, ...): scene files
//   and copies carry them, and a write takes effect at the next physics step. Motion state
//   (velocity, angular velocity) goes through methods and reaches the simulation at once.
// - Forces and impulses are gathered and applied in the next physics step, whatever the mode; so a
//   velocity read right after an impulse still shows the old velocity. Kinematic bodies ignore them.
// - The centre of mass is explicit: a point in the body's local axes (scale ignored), the body's
//   origin by default. It may change every step (the car controller tilts it with the steering);
//   the inertia follows the colliders and the centre of mass.
// - Writing the transform of a body teleports it (position and rotation; the velocity is kept). The
//   engine compares the pose with the one it last wrote, so this also works while the object is
//   inactive: it comes back where it was put. A body that comes back after being switched off starts
//   at rest.
// - Drag is linear damping per second: each step v *= 1 / (1 + drag * dt); angularDrag likewise.
//   The angular speed is capped at maxAngularVelocity (rad/s).
// - Constraints freeze motion along world axes (the bit values of RigidbodyConstraints).
// - Bodies at rest go to sleep; any force, impulse, velocity write, driven wheel or contact wakes
//   them, so a car being driven never freezes.
// - A disabled Rigidbody component counts as absent: its colliders become static (or join a body
//   higher up).
// - A continuous collisionDetectionMode keeps a fast body from passing through thin colliders: a
//   step that would carry it further than its smallest half-extent ends just short of the first
//   solid on the line its centre travels, and the contact follows in the next step.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class PhysicsSystem;
namespace physics_detail {
struct BodyData;
struct Access;
}  // namespace physics_detail

enum class ForceMode {
    Force,           // N, spread over the step
    Acceleration,    // m/s^2, mass ignored
    Impulse,         // N s, at once
    VelocityChange,  // m/s, at once, mass ignored
};

enum class CollisionDetectionMode { Discrete, Continuous, ContinuousDynamic, ContinuousSpeculative };

/// Bits of Rigidbody::constraints.
struct RigidbodyConstraints {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 2;
    static constexpr int FreezePositionY = 4;
    static constexpr int FreezePositionZ = 8;
    static constexpr int FreezeRotationX = 16;
    static constexpr int FreezeRotationY = 32;
    static constexpr int FreezeRotationZ = 64;
    static constexpr int FreezePosition = 14;
    static constexpr int FreezeRotation = 112;
    static constexpr int FreezeAll = 126;
};

class Rigidbody : public Component {
public:
    // ---- stored properties ----
    float mass = 1.0f;
    float drag = 0.0f;
    float angularDrag = 0.05f;
    bool useGravity = true;
    bool isKinematic = false;
    int constraints = RigidbodyConstraints::None;
    /// In the body's local axes, relative to its origin.
    Vector3 centerOfMass{0.0f};
    CollisionDetectionMode collisionDetectionMode = CollisionDetectionMode::Discrete;
    float maxAngularVelocity = 7.0f;

    // ---- motion ----
    /// Velocity of the centre of mass in world space (m/s).
    Vector3 velocity() const;
    void SetVelocity(const Vector3& v);
    /// World-space angular velocity (rad/s).
    Vector3 angularVelocity() const;
    void SetAngularVelocity(const Vector3& w);
    /// Velocity of a world-space point moving with the body.
    Vector3 GetPointVelocity(const Vector3& worldPoint) const;
    Vector3 worldCenterOfMass() const;
    Vector3 position() const;
    Quaternion rotation() const;
    /// Kinematic bodies move there during the next step, pushing what they meet; dynamic bodies
    /// are teleported.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    // ---- forces (applied in the next physics step) ----
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    /// Force in the body's own axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& worldPoint,
                            ForceMode mode = ForceMode::Force);
    /// A push away from position, fading linearly to 0 at radius (0: no fade); upwardsModifier
    /// lowers the apparent blast point to lift the body.
    void AddExplosionForce(float explosionForce, const Vector3& explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Fields<Rigidbody>& f) {
        f.field("mass", &Rigidbody::mass)
            .field("drag", &Rigidbody::drag)
            .field("angularDrag", &Rigidbody::angularDrag)
            .field("useGravity", &Rigidbody::useGravity)
            .field("isKinematic", &Rigidbody::isKinematic)
            .field("constraints", &Rigidbody::constraints)
            .field("centerOfMass", &Rigidbody::centerOfMass)
            .field("collisionDetectionMode", &Rigidbody::collisionDetectionMode)
            .field("maxAngularVelocity", &Rigidbody::maxAngularVelocity)
            .property("velocity", [](const Rigidbody& r) { return r.velocity(); })
            .property("angularVelocity", [](const Rigidbody& r) { return r.angularVelocity(); });
    }

private:
    friend class PhysicsSystem;
    friend struct physics_detail::Access;

    void AddLinear(const Vector3& v, ForceMode mode);
    void AddAngular(const Vector3& v, ForceMode mode);

    physics_detail::BodyData* physics_ = nullptr;
    // While out of the world: the motion it starts with when it joins.
    Vector3 velocity_{0.0f};
    Vector3 angularVelocity_{0.0f};
    // Gathered for the next step, world space, by mode.
    Vector3 force_{0.0f};
    Vector3 acceleration_{0.0f};
    Vector3 impulse_{0.0f};
    Vector3 velocityChange_{0.0f};
    Vector3 torque_{0.0f};
    Vector3 angularAcceleration_{0.0f};
    Vector3 angularImpulse_{0.0f};
    Vector3 angularVelocityChange_{0.0f};
    bool hasPendingForces_ = false;
    bool hasMoveTarget_ = false;
    Vector3 movePosition_{0.0f};
    bool hasMoveRotation_ = false;
    Quaternion moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace platform
