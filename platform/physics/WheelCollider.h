#pragma once
// A car wheel: a ray-cast suspension with a spinning wheel and slip-based tyre friction, acting on
// the rigid body above it. It is our own model, not Bullet's vehicle.
//
// Design decisions:
// - Geometry: the wheel hangs from the point `center` of its object; the suspension travels
//   `suspensionDistance` straight down the object's up axis, and a ray of that length plus
//   `radius` finds the ground. Solid colliders count as ground; triggers, the car's own colliders
//   and layers that the collision matrix keeps away from the wheel's layer do not. A wheel is no
//   Bullet object: casts, overlaps and contacts never meet it.
// - Suspension force (along the contact normal) = sprung weight + spring x (compression -
//   targetPosition x suspensionDistance) + damper x compression speed, never pulling. The sprung
//   weight is the share of the body's weight this wheel carries at rest (from the wheel layout and
//   the centre of mass), so a car rests with its wheels at the target position whatever its mass.
//   When the wheel is pushed beyond full compression, a rigid stop takes over.
// - Tyres: the wheel's spin w is integrated from motorTorque, brakeTorque (which holds the wheel,
//   never turns it backwards) and the road's reaction. Each step a small solver (sequential
//   impulses over the wheels of one body) removes the slip at the contact as far as the friction
//   curves allow: forward force <= forwardFriction(|forward slip|) x stiffness x load, sideways
//   force <= sidewaysFriction(|sideways slip|) x stiffness x load, and the two together within the
//   friction ellipse of the curves' peaks (sideways grip served first). So tyres never reverse a
//   motion in one step, cars stand still without creeping, and slips stay finite at rest. The
//   limits of a step come from the slip the motor leaves before the road acts; at a standstill
//   that slip is large, so a wheel pulls away on the asymptote's grip.
// - motorTorque is the torque on this wheel's axle, with no gearing in between: a vehicle model's
//   "torque per wheel" is a force of motorTorque / radius at the contact. A ratio between the two
//   (a gearbox the vehicle model does not have) would make one template torque the only one that
//   drives well: tuned for a small torque, it spun every larger torque past the curve's extremum,
//   where grip falls towards the asymptote, and a spinning wheel pushes with the asymptote's grip
//   whatever its torque. Every car then drove alike, more torque and boosts added nothing, and the
//   spun-up wheels kept pushing after the motor stopped (at a top speed, off the throttle). With
//   the torque on the axle, the car templates keep their torque per wheel below the grip of the
//   curve's rising side at every speed: more torque accelerates harder until grip runs out, and a
//   driven wheel rolls with the car, a few per cent of slip. The falling side stays for what it
//   is for: locked wheels under the brakes and the handbrake, and a torque beyond grip.
// - The brake is the last row of each solver pass: a wheel that its brake can hold (the brake
//   torque above what the motor and the road put on it) ends the step at exactly zero spin, never
//   at a rounding residue of either sign, so code that reads the sign of the spin (a reverse input
//   is the foot brake while the wheel still turns forward) sees a held wheel as held. In the air
//   the brake alone stops the wheel, at exactly zero too.
// - Tyre forces act forceAppPointDistance above the contact (0: at the contact, which gives the
//   natural load transfer under braking and power; raising it above the centre of mass would unload
//   the rear under power and spin the car).
// - Ground is found by exact ray tests against the shapes (Bullet's convex casts lose millimetres on
//   large boxes, enough to make a wheel lose the ground now and then).
// - Slips: forward slip = (w r - v) / max(|v|, |w r|, 1 m/s), in -2..2 (-1: locked, +1: spinning on
//   the spot), after this step's tyre forces; sideways slip = atan(lateral speed / max(|forward
//   speed|, 1 m/s)), in radians, positive when the contact slides to the wheel's right, as it was
//   when this step's tyre forces were worked out.
// - Friction curve: from the origin up to (extremumSlip, extremumValue) as a parabola that arrives
//   with zero slope, then a smooth step to (asymptoteSlip, asymptoteValue), flat beyond.
// - motorTorque, brakeTorque (N m), steerAngle (degrees, positive turns right) and the friction
//   curves keep whatever was last written; the stiffness may change every step (handbrake drift).
// - GetGroundHit returns false and leaves the record untouched while the wheel is in the air.
//
// The defaults are the tuned values of the car templates. tests/platform/physics/WheelTuningTest.cpp
// drives a car built like the templates' first car (1200 kg, drag 0.05, centre of mass
// (0, -0.4, 0.1) below wheel tops at (+-0.85, 0, +-1.35)) through that car's settings (maxTorque
// 620 per wheel, topSpeed 180 km/h, MaxBrakeTorque 2220, maxSteerAngle 45):
// 0-100 km/h 6.6 s, 100-0 km/h 3.3 s, 180 km/h held, the driven wheels within 2 % of the car's
// speed, no creep at rest, rear sideways slip 1.47 in a handbrake turn at 60 km/h and under 0.01
// driving straight, no roll or spin at full lock and full power.
//   radius 0.4, suspensionDistance 0.25, spring 35000, damper 4500, targetPosition 0.5, mass 20,
//   wheelDampingRate 0.25, forceAppPointDistance 0,
//   forwardFriction (0.4, 1) -> (0.8, 0.5) stiffness 1.6,
//   sidewaysFriction (0.2, 1) -> (0.5, 0.75) stiffness 1 (the vehicle model writes the rear
//   stiffness itself: 1 or 1.5, 0.35 with the handbrake).
// A torque per wheel stays on the curve's rising side while maxTorque / radius is below the peak
// grip (1.6 x load, about 4.5 kN on a 1200 kg car's wheel) at the slip it leaves, and pulls away
// without spinning below the asymptote's (0.8 x load, about 2.2 kN): the templates' 480 to 800 N m
// and a boost pad's x 1.5 fit; two pads in a row (x 2.25 on 800) reach the peak.
#include <bit>
#include <cstdint>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/physics/Collider.h"

namespace platform {

/// A tyre's grip against slip, as a multiple of the wheel's load.
struct WheelFrictionCurve {
    float extremumSlip = 0.4f;
    float extremumValue = 1.0f;
    float asymptoteSlip = 0.8f;
    float asymptoteValue = 0.5f;
    float stiffness = 1.0f;

    /// Curve value at this slip (its absolute value), stiffness not applied.
    float Evaluate(float slip) const;

    static void Reflect(Fields<WheelFrictionCurve>& f) {
        f.field("extremumSlip", &WheelFrictionCurve::extremumSlip)
            .field("extremumValue", &WheelFrictionCurve::extremumValue)
            .field("asymptoteSlip", &WheelFrictionCurve::asymptoteSlip)
            .field("asymptoteValue", &WheelFrictionCurve::asymptoteValue)
            .field("stiffness", &WheelFrictionCurve::stiffness);
    }
};

/// The suspension spring: spring (N/m), damper (N s/m), targetPosition (0 fully extended, 1 fully
/// compressed: where the wheel rests under its share of the car).
struct JointSpring {
    float spring = 35000.0f;
    float damper = 4500.0f;
    float targetPosition = 0.5f;

    static void Reflect(Fields<JointSpring>& f) {
        f.field("spring", &JointSpring::spring)
            .field("damper", &JointSpring::damper)
            .field("targetPosition", &JointSpring::targetPosition);
    }
};

/// The wheel's contact with the ground in the last physics step.
struct WheelHit {
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    Vector3 forwardDir{0.0f};
    Vector3 sidewaysDir{0.0f};
    /// Suspension force (N).
    float force = 0.0f;
    float forwardSlip = 0.0f;
    float sidewaysSlip = 0.0f;
    Ref<Collider> collider;
};

class WheelCollider : public Collider {
public:
    // ---- stored properties ----
    Vector3 center{0.0f};
    float radius = 0.4f;
    float suspensionDistance = 0.25f;
    JointSpring suspensionSpring;
    /// Wheel mass (kg); its spin inertia is 0.5 x mass x radius^2.
    float mass = 20.0f;
    /// Spin damping (N m per rad/s).
    float wheelDampingRate = 0.25f;
    /// Height above the contact at which the tyre and suspension forces act on the body.
    float forceAppPointDistance = 0.0f;
    WheelFrictionCurve forwardFriction{0.4f, 1.0f, 0.8f, 0.5f, 1.6f};
    WheelFrictionCurve sidewaysFriction{0.2f, 1.0f, 0.5f, 0.75f, 1.0f};

    // ---- driven every step by the car's controller ----
    float motorTorque = 0.0f;
    float brakeTorque = 0.0f;
    float steerAngle = 0.0f;

    /// Wheel spin in revolutions per minute, positive rolling forward.
    float rpm() const;
    bool isGrounded() const { return state_.grounded; }
    /// The mass this wheel carries at rest (kg).
    float sprungMass() const { return state_.sprungMass; }
    /// The last step's ground contact; false (and hit untouched) when the wheel is in the air.
    bool GetGroundHit(WheelHit& hit) const;
    /// The last step's ground contact in place, or null when the wheel is in the air.
    const WheelHit* groundHit() const { return state_.grounded ? &state_.hit : nullptr; }
    /// Where the visible wheel goes: its centre, and its rotation with steering and spin.
    void GetWorldPose(Vector3& position, Quaternion& rotation) const;

    ColliderShape shape() const override { return {}; }
    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Fields<WheelCollider>& f) {
        f.field("center", &WheelCollider::center)
            .field("radius", &WheelCollider::radius)
            .field("suspensionDistance", &WheelCollider::suspensionDistance)
            .field("suspensionSpring", &WheelCollider::suspensionSpring)
            .field("mass", &WheelCollider::mass)
            .field("wheelDampingRate", &WheelCollider::wheelDampingRate)
            .field("forceAppPointDistance", &WheelCollider::forceAppPointDistance)
            .field("forwardFriction", &WheelCollider::forwardFriction)
            .field("sidewaysFriction", &WheelCollider::sidewaysFriction)
            .property("motorTorque", [](const WheelCollider& w) { return w.motorTorque; })
            .property("brakeTorque", [](const WheelCollider& w) { return w.brakeTorque; })
            .property("steerAngle", [](const WheelCollider& w) { return w.steerAngle; })
            .property("rpm", [](const WheelCollider& w) { return w.rpm(); })
            .property("isGrounded", [](const WheelCollider& w) { return w.isGrounded(); });
    }

private:
    friend class PhysicsSystem;
    friend struct physics_detail::Access;

    /// What the physics step keeps between steps.
    struct State {
        bool registered = false;
        bool grounded = false;
        WheelHit hit;
        float angularVelocity = 0.0f;  // rad/s
        float spinAngle = 0.0f;        // degrees
        float extension = 0.0f;        // metres below the top of travel
        float sprungMass = 0.0f;
        float lastMotor = 0.0f;
        float lastBrake = 0.0f;
        float lastSteer = 0.0f;
        float lastForwardStiffness = 0.0f;
        float lastSidewaysStiffness = 0.0f;
    };
    State state_;

    /// The steering turn about the wheel's up axis, kept while the angle stays the same to the bit:
    /// the pose and the tyre both turn by it, and it mostly holds from step to step.
    Quaternion SteerTurn(float degrees) const {
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(degrees);
        if (!turnKnown_ || bits != turnBits_) {
            turn_ = math::AngleAxis(degrees, math::kUp);
            turnBits_ = bits;
            turnKnown_ = true;
        }
        return turn_;
    }
    mutable Quaternion turn_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable std::uint32_t turnBits_ = 0;
    mutable bool turnKnown_ = false;
};

}  // namespace platform
