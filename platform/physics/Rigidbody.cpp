/*
 * Gives scripts their handle on a simulated body, which exists only while physics_ and its body
 * are set; the accessors test both, so calls also work before the body joins and after it leaves.
 * Velocity writes, Sleep and WakeUp reach Bullet at once. The force calls end in AddLinear or
 * AddAngular, which add world-space vectors to one sum per mode for the step to collect. Vector
 * arguments are checked before they are stored, because a single NaN would stay in a sum whatever
 * is added later.
 */
#include "platform/physics/Rigidbody.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

CARCOMBAT_COMPONENT(Rigidbody);

using physics_detail::Finite;
using physics_detail::FromBt;
using physics_detail::ToBt;

namespace {
// The log key includes the kind of value, so a bad velocity and a bad force are reported
// separately. On false the callers return with their state unchanged.
bool Usable(const Vector3& v, const char* what) {
    if (Finite(v)) return true;
    LogOnce(LogLevel::Warning, std::string("rigidbody-nan|") + what,
            std::string("Rigidbody: ignored a ") + what + " that is not a finite number");
    return false;
}
}  // namespace

void Rigidbody::OnEnable() {
    if (World* world = gameObject().world()) world->GetOrAddSystem<PhysicsSystem>().Register(*this);
}

void Rigidbody::OnDisable() {
    if (World* world = gameObject().world()) {
        // Looks the system up without creating it, so switching a body off never brings a physics
        // system into being.
        if (auto* system = world->GetSystem<PhysicsSystem>()) system->Unregister(*this);
    }
}

Vector3 Rigidbody::velocity() const {
    // Bullet's value wins while there is a body, since the solver changes it and velocity_ keeps
    // only the last value written.
    if (physics_ != nullptr && physics_->body) return FromBt(physics_->body->getLinearVelocity());
    return velocity_;
}

void Rigidbody::SetVelocity(const Vector3& v) {
    if (!Usable(v, "velocity")) return;
    velocity_ = v;
    // For a kinematic body only the field changes, and velocity() goes on reporting what Bullet
    // holds.
    if (physics_ != nullptr && physics_->body && !physics_->kinematic) {
        physics_->body->setLinearVelocity(ToBt(v));
        // Setting a velocity does not wake a sleeping Bullet body, which would then stay where it
        // is.
        physics_->body->activate(true);
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (physics_ != nullptr && physics_->body) return FromBt(physics_->body->getAngularVelocity());
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(const Vector3& w) {
    if (!Usable(w, "angular velocity")) return;
    angularVelocity_ = w;
    if (physics_ != nullptr && physics_->body && !physics_->kinematic) {
        physics_->body->setAngularVelocity(ToBt(w));
        physics_->body->activate(true);
    }
}

Vector3 Rigidbody::worldCenterOfMass() const {
    // From the field, so a centre of mass written this step already counts.
    return transform().position() +
           transform().rotation() * (Finite(centerOfMass) ? centerOfMass : Vector3(0.0f));
}

// With an angular velocity of (0, 2, 0), a point 3 m along +X from the centre of mass gains (0, 0,
// -6) m/s.
Vector3 Rigidbody::GetPointVelocity(const Vector3& worldPoint) const {
    return velocity() + math::Cross(angularVelocity(), worldPoint - worldCenterOfMass());
}

Vector3 Rigidbody::position() const {
    return transform().position();
}
Quaternion Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::MovePosition(const Vector3& p) {
    if (!Usable(p, "position")) return;
    if (isKinematic) {
        // A later call before the step replaces the target. Position and rotation have separate
        // flags, so one can be set without the other.
        hasMoveTarget_ = true;
        movePosition_ = p;
    } else {
        transform().SetPosition(p);
    }
}

void Rigidbody::MoveRotation(const Quaternion& q) {
    if (!physics_detail::Finite(q)) return;
    if (isKinematic) {
        hasMoveRotation_ = true;
        moveRotation_ = glm::normalize(q);
    } else {
        transform().SetRotation(q);
    }
}

// The modes need separate sums because mass and step length scale them differently: 10 on a 2 kg
// body over 0.02 s means 0.1 m/s as Force, 0.2 as Acceleration, 5 as Impulse and 10 as
// VelocityChange.
void Rigidbody::AddLinear(const Vector3& v, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            force_ += v;
            break;
        case ForceMode::Acceleration:
            acceleration_ += v;
            break;
        case ForceMode::Impulse:
            impulse_ += v;
            break;
        case ForceMode::VelocityChange:
            velocityChange_ += v;
            break;
    }
    hasPendingForces_ = true;
}

void Rigidbody::AddAngular(const Vector3& v, ForceMode mode) {
    switch (mode) {
        case ForceMode::Force:
            torque_ += v;
            break;
        case ForceMode::Acceleration:
            angularAcceleration_ += v;
            break;
        case ForceMode::Impulse:
            angularImpulse_ += v;
            break;
        case ForceMode::VelocityChange:
            angularVelocityChange_ += v;
            break;
    }
    hasPendingForces_ = true;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (Usable(force, "force")) AddLinear(force, mode);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode) {
    // Uses the rotation at the time of the call; turning the body before the step does not turn
    // the gathered force.
    if (Usable(force, "force")) AddLinear(transform().rotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    if (Usable(torque, "torque")) AddAngular(torque, mode);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode) {
    if (Usable(torque, "torque")) AddAngular(transform().rotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& worldPoint, ForceMode mode) {
    // Both arguments are checked before either sum changes, so a push is never half applied.
    if (!Usable(force, "force") || !Usable(worldPoint, "force position")) return;
    AddLinear(force, mode);
    AddAngular(math::Cross(worldPoint - worldCenterOfMass(), force), mode);
}

void Rigidbody::AddExplosionForce(float explosionForce, const Vector3& explosionPosition,
                                  float explosionRadius, float upwardsModifier, ForceMode mode) {
    if (!std::isfinite(explosionForce) || !Usable(explosionPosition, "explosion position")) return;
    const Vector3 centre = worldCenterOfMass();
    const Vector3 from = explosionPosition - math::kUp * upwardsModifier;
    const float distance = math::Distance(centre, explosionPosition);
    // Range and fade use the true blast point, and only the direction uses the lowered one. With
    // radius 10, distance 4 and force 500, the fade is 0.6 and the push 300.
    if (explosionRadius > 0.0f && distance > explosionRadius) return;
    const float fade = explosionRadius > 0.0f ? 1.0f - distance / explosionRadius : 1.0f;
    Vector3 dir = math::Normalized(centre - from);
    // A unit vector has length 1, so a shorter one means the centre lies on the lowered blast
    // point and gives no direction; the push then goes straight up.
    if (math::Length(dir) < 0.5f) dir = math::kUp;
    AddLinear(dir * (explosionForce * fade), mode);
}

bool Rigidbody::IsSleeping() const {
    return physics_ != nullptr && physics_->body && physics_->inWorld && !physics_->body->isActive();
}

void Rigidbody::Sleep() {
    if (physics_ == nullptr || !physics_->body || physics_->kinematic) return;
    // Cleared so that the body does not resume its old motion on waking. Forces already gathered
    // are kept.
    physics_->body->setLinearVelocity(btVector3(0, 0, 0));
    physics_->body->setAngularVelocity(btVector3(0, 0, 0));
    physics_->body->setActivationState(ISLAND_SLEEPING);
}

void Rigidbody::WakeUp() {
    if (physics_ != nullptr && physics_->body) physics_->body->activate(true);
}

}  // namespace platform
