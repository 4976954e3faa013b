#include "platform/physics/WheelCollider.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsInternal.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

CARCOMBAT_COMPONENT(WheelCollider);

float WheelFrictionCurve::Evaluate(float slip) const {
    const float s = std::fabs(slip);
    // The two floors keep es above zero and as above es, so neither division below can be by zero,
    // even for a curve whose slips are all 0.
    const float es = std::max(extremumSlip, 1e-4f);
    const float as = std::max(asymptoteSlip, es + 1e-4f);
    if (!std::isfinite(s) || s >= as) return asymptoteValue;
    if (s <= es) {
        const float t = s / es;
        // Half the extremum slip already gives 0.5 * 1.5 = 0.75 of the extremum value.
        return extremumValue * t * (2.0f - t);  // rises from the origin, flat at the extremum
    }
    const float u = (s - es) / (as - es);
    // With slips 0.4 and 0.8 and values 1 and 0.5, a slip of 0.6 gives u = 0.5 and a result of
    // 0.75.
    return extremumValue + (asymptoteValue - extremumValue) * u * u * (3.0f - 2.0f * u);
}

float WheelCollider::rpm() const {
    return state_.angularVelocity * 60.0f / (2.0f * math::kPi);
}

bool WheelCollider::GetGroundHit(WheelHit& hit) const {
    if (!state_.grounded) return false;
    hit = state_.hit;
    return true;
}

void WheelCollider::GetWorldPose(Vector3& position, Quaternion& rotation) const {
    const Transform& t = transform();
    const Quaternion base = t.rotation();
    const Vector3 up = base * math::kUp;
    const float extension = state_.grounded ? state_.extension : std::max(0.0f, suspensionDistance);
    position = t.TransformPoint(center) - up * extension;
    rotation = glm::normalize(base * SteerTurn(steerAngle) * math::AngleAxis(state_.spinAngle, math::kRight));
}

void WheelCollider::OnEnable() {
    if (World* world = gameObject().world()) world->GetOrAddSystem<PhysicsSystem>().Register(*this);
}

void WheelCollider::OnDisable() {
    if (World* world = gameObject().world()) {
        if (auto* system = world->GetSystem<PhysicsSystem>()) system->Unregister(*this);
    }
}

namespace physics_detail {
namespace {

// An impulse at one wheel changes the body's velocity at the others, so a single pass would leave
// slip behind.
constexpr int kSolverIterations = 8;
constexpr float kSlipSpeedFloor = 1.0f;  // m/s: below this, slips are measured against this speed
constexpr float kMaxSpin = 2000.0f;      // rad/s

using Contact = WheelContact;

// Impulses change only velocities, so the contact's offsets from the centres of mass, taken once
// when it is found, hold through the step.
btVector3 RelativeVelocity(const btRigidBody& body, const Contact& c) {
    btVector3 v = body.getVelocityInLocalPoint(c.rel);
    if (c.ground != nullptr) v -= c.ground->getVelocityInLocalPoint(c.groundRel);
    return v - c.groundVelocity;
}

void Push(btRigidBody& body, Contact& c, const btVector3& impulse) {
    body.applyImpulse(impulse, c.rel);
    if (c.ground != nullptr) c.ground->applyImpulse(-impulse, c.groundRel);
}

// Speed change along dir per unit of impulse, with both bodies' mass and inertia included.
// Dividing a speed by it gives the impulse that removes that speed; the floor avoids a division by
// zero.
float Denominator(const btRigidBody& body, const Contact& c, const btVector3& dir) {
    float d = body.computeImpulseDenominator(c.app, dir);
    if (c.ground != nullptr) d += c.ground->computeImpulseDenominator(c.app, dir);
    return std::max(d, 1e-9f);
}

float OrDefault(float value, float fallback) {
    return std::isfinite(value) ? value : fallback;
}

/// A wheel's position on the body's ground plan, relative to the centre of mass.
void PlanPosition(const BodyData& b, const WheelCollider& w, float& x, float& z) {
    const Transform& bt = b.owner->transform();
    const Vector3 local =
        glm::inverse(bt.rotation()) * (w.transform().TransformPoint(w.center) - bt.position()) - b.com;
    x = local.x;
    z = local.z;
}

/// How the body's weight spreads over its wheels at rest: the least-squares split that balances
/// the weight and its moments about the centre of mass.
void ShareWeight(const BodyData& b) {
    const std::size_t n = b.wheels.size();
    const float mass = std::isfinite(b.owner->mass) ? std::max(0.0f, b.owner->mass) : 0.0f;
    double sx = 0, sz = 0, sxx = 0, szz = 0, sxz = 0;
    // The positions of the first wheels are kept for the shares below (a car has four).
    constexpr std::size_t kKept = 8;
    std::array<float, kKept> keptX;
    std::array<float, kKept> keptZ;
    for (std::size_t i = 0; i < n; ++i) {
        float x = 0.0f;
        float z = 0.0f;
        PlanPosition(b, *b.wheels[i], x, z);
        if (i < kKept) {
            keptX[i] = x;
            keptZ[i] = z;
        }
        sx += x;
        sz += z;
        sxx += x * x;
        szz += z * z;
        sxz += x * z;
    }
    const double nn = static_cast<double>(n);
    // Solve [[n, sx, sz], [sx, sxx, sxz], [sz, sxz, szz]] y = (mass, 0, 0) by Cramer's rule.
    const double det = nn * (sxx * szz - sxz * sxz) - sx * (sx * szz - sxz * sz) + sz * (sx * sxz - sxx * sz);
    const float even = n > 0 ? mass / static_cast<float>(n) : 0.0f;
    if (n < 3 || !(std::fabs(det) > 1e-9)) {
        for (WheelCollider* wheel : b.wheels) Access::State(*wheel).sprungMass = even;
        return;
    }
    const double y0 = mass * (sxx * szz - sxz * sxz) / det;
    const double y1 = mass * -(sx * szz - sz * sxz) / det;
    const double y2 = mass * (sx * sxz - sxx * sz) / det;
    float total = 0.0f;
    for (std::size_t i = 0; i < n; ++i) {
        WheelCollider* wheel = b.wheels[i];
        float x = 0.0f;
        float z = 0.0f;
        if (i < kKept) {
            x = keptX[i];
            z = keptZ[i];
        } else {
            PlanPosition(b, *wheel, x, z);
        }
        float& share = Access::State(*wheel).sprungMass;
        share = std::max(0.0f, static_cast<float>(y0 + y1 * x + y2 * z));
        total += share;
    }
    for (WheelCollider* wheel : b.wheels) {
        float& share = Access::State(*wheel).sprungMass;
        share = total > 0.0f ? share * mass / total : even;
    }
}

// Dividing by the larger speed bounds the result: 12 m/s of tread over 10 m/s of ground gives 2 /
// 12 = 0.17, and a locked wheel at 10 m/s gives -1.
float ForwardSlip(float spinSpeed, float groundSpeed) {
    const float scale = std::max({std::fabs(groundSpeed), std::fabs(spinSpeed), kSlipSpeedFloor});
    return (spinSpeed - groundSpeed) / scale;
}

// A controller's input may be a 0/0 quotient of its driver: a value that is not a finite number
// counts as 0 rather than reaching the tyres, reported once per kind of value.
float DrivenValue(float value, const char* what) {
    if (std::isfinite(value)) return value;
    LogOnce(LogLevel::Warning, std::string("wheel-non-finite|") + what,
            std::string("WheelCollider: a ") + what + " that is not a finite number is taken as 0");
    return 0.0f;
}

/// The wheel's settings and this step's inputs, made safe to compute with.
struct WheelInputs {
    float radius = 0.4f;
    float travel = 0.0f;
    float inertia = 1.0f;
    float motor = 0.0f;
    float brake = 0.0f;
    float steer = 0.0f;
    float damping = 0.0f;
};

WheelInputs ReadInputs(const WheelCollider& wheel) {
    WheelInputs in;
    in.radius = std::isfinite(wheel.radius) ? std::max(wheel.radius, 0.01f) : 0.4f;
    in.travel = std::max(OrDefault(wheel.suspensionDistance, 0.0f), 0.0f);
    in.inertia = 0.5f * std::max(OrDefault(wheel.mass, 20.0f), 0.1f) * in.radius * in.radius;
    in.motor = DrivenValue(wheel.motorTorque, "motor torque");
    in.brake = std::max(0.0f, DrivenValue(wheel.brakeTorque, "brake torque"));
    in.steer = DrivenValue(wheel.steerAngle, "steer angle");
    in.damping = std::max(0.0f, OrDefault(wheel.wheelDampingRate, 0.0f));
    return in;
}

/// The spin before the road acts: the motor's torque in, the wheel's own damping out.
void SpinUp(float& spin, const WheelInputs& in, float dt, bool applyForces) {
    if (!std::isfinite(spin)) spin = 0.0f;
    if (applyForces) spin += in.motor * dt / in.inertia;
    spin /= 1.0f + dt * in.damping / in.inertia;
}

/// A wheel in the air: only its brake slows it, and a held wheel stops at exactly zero.
void SpinInAir(float& spin, const WheelInputs& in, float dt) {
    const float stop = in.brake * dt / in.inertia;
    spin = std::fabs(spin) <= stop ? 0.0f : spin - math::Sign(spin) * stop;
}

/// The ground under the wheel: the ray down the suspension, the wheel's extension, the contact
/// and what it stands on. False while the wheel is in the air.
bool FindGround(WorldData& w, const BodyData& b, WheelCollider& wheel, const WheelInputs& in, Contact& c,
                float& compression, bool& bottomed) {
    const Transform& t = wheel.transform();
    const Vector3 top = t.TransformPoint(wheel.center);
    const Vector3 up = math::Normalized(t.rotation() * math::kUp);
    btVector3 point;
    btVector3 normal;
    float fraction = 1.0f;
    ColliderData* groundCollider = nullptr;
    const btVector3 from = ToBt(top);
    const btVector3 to = ToBt(top - up * (in.travel + in.radius));
    if (!Finite(top) || !Finite(up) ||
        !WheelRay(w, b, wheel.gameObject().layer(), from, to, point, normal, fraction, groundCollider)) {
        return false;
    }
    const float reach = fraction * (in.travel + in.radius);
    bottomed = reach - in.radius < 0.0f;
    const float extension = math::Clamp(reach - in.radius, 0.0f, in.travel);
    compression = in.travel - extension;
    Access::State(wheel).extension = extension;

    c = Contact{};
    c.wheel = &wheel;
    c.point = point;
    c.normal = normal;
    c.up = ToBt(up);
    c.app = point + c.up * OrDefault(wheel.forceAppPointDistance, 0.0f);
    c.radius = in.radius;
    c.inertia = in.inertia;
    c.groundCollider = groundCollider;
    c.rel = c.app - b.body->getCenterOfMassPosition();
    if (BodyData* other = groundCollider->body; other != nullptr && other->inWorld) {
        if (other->kinematic) {
            c.groundVelocity =
                other->body->getVelocityInLocalPoint(c.app - other->body->getCenterOfMassPosition());
        } else {
            c.ground = other->body.get();
            c.groundRel = c.app - c.ground->getCenterOfMassPosition();
        }
    }
    return true;
}

/// Suspension: the sprung weight, the spring about its target, the damper; never a pull. Past
/// the end of travel the wheel is a rigid stop. Sets the contact's load (N).
void Suspend(btRigidBody& body, const WheelCollider& wheel, const WheelInputs& in, float sprungWeight,
             float compression, bool bottomed, float dt, bool applyForces, Contact& c) {
    const JointSpring& spring = wheel.suspensionSpring;
    const float target = math::Clamp01(OrDefault(spring.targetPosition, 0.5f)) * in.travel;
    const float compressionSpeed = -RelativeVelocity(body, c).dot(c.up);
    float force = sprungWeight + spring.spring * (compression - target) + spring.damper * compressionSpeed;
    if (!std::isfinite(force) || force < 0.0f) force = 0.0f;
    if (applyForces) {
        Push(body, c, c.normal * (force * dt));
        if (bottomed) {
            const float closing = -RelativeVelocity(body, c).dot(c.up);
            if (closing > 0.0f) {
                const float j = closing / Denominator(body, c, c.up);
                Push(body, c, c.up * j);
                force += j / dt;
            }
        }
    }
    c.load = force;
}

/// The tyre's directions on the ground, its slips as the step starts and the most impulse each
/// direction may carry this step: curve value at the slip x stiffness x load.
void LimitTyre(const btRigidBody& body, const WheelCollider& wheel, const WheelInputs& in, float spin,
               float dt, Contact& c) {
    const Quaternion rot = wheel.transform().rotation();
    const btVector3 heading = ToBt(rot * Access::SteerTurn(wheel, in.steer) * math::kForward);
    btVector3 fwd = heading - c.normal * heading.dot(c.normal);
    if (fwd.length2() < 1e-6f) {
        fwd = c.normal.cross(ToBt(rot * math::kRight)).cross(c.normal);
        if (fwd.length2() < 1e-6f) fwd = btVector3(0, 0, 1);
    }
    c.fwd = fwd.normalized();
    c.side = c.normal.cross(c.fwd).normalized();

    const btVector3 v = RelativeVelocity(body, c);
    const float vLong = v.dot(c.fwd);
    const float vLat = v.dot(c.side);
    c.sideSlip = std::atan(vLat / std::max(std::fabs(vLong), kSlipSpeedFloor));
    const float forwardSlip = ForwardSlip(spin * in.radius, vLong);
    const float forwardGrip = std::max(0.0f, wheel.forwardFriction.stiffness);
    const float sideGrip = std::max(0.0f, wheel.sidewaysFriction.stiffness);
    const float impulse = c.load * dt;
    auto finite = [](float x) { return std::isfinite(x) ? x : 0.0f; };
    c.maxLong = finite(wheel.forwardFriction.Evaluate(forwardSlip) * forwardGrip * impulse);
    c.maxLat = finite(wheel.sidewaysFriction.Evaluate(c.sideSlip) * sideGrip * impulse);
    c.peakLong = finite(std::max(wheel.forwardFriction.extremumValue, wheel.forwardFriction.asymptoteValue) *
                        forwardGrip * impulse);
    c.peakLat = finite(std::max(wheel.sidewaysFriction.extremumValue, wheel.sidewaysFriction.asymptoteValue) *
                       sideGrip * impulse);
    c.maxBrake = in.brake * dt;
    c.denomLong = Denominator(body, c, c.fwd);
    c.denomLat = Denominator(body, c, c.side);
}

/// The brake's row: as much of its impulse as holds the wheel still; a wheel it can hold is left at
/// exactly zero.
void HoldWithBrake(Contact& c, float& spin) {
    if (!(c.maxBrake > 0.0f)) return;
    const float holding = c.accBrake - spin * c.inertia;  // the brake impulse that stops the wheel
    if (std::fabs(holding) <= c.maxBrake) {
        c.accBrake = holding;
        spin = 0.0f;
        return;
    }
    const float total = math::Clamp(holding, -c.maxBrake, c.maxBrake);
    spin += (total - c.accBrake) / c.inertia;
    c.accBrake = total;
}

/// The impulses of the tyre solver on the body itself: through btRigidBody, with a dynamic body
/// under a wheel pushed back.
class BodyImpulses {
public:
    explicit BodyImpulses(btRigidBody& body) : body_(body) {}
    btVector3 VelocityAt(const Contact& c) const { return RelativeVelocity(body_, c); }
    void Push(Contact& c, const btVector3& impulse) { physics_detail::Push(body_, c, impulse); }

private:
    btRigidBody& body_;
};

/// The same impulses on a copy of the body's velocities, for a body free along every axis that
/// stands only on ground that is not pushed back (the usual case): the sums btRigidBody makes,
/// less its products with unit factors, without a load and store through the body per impulse.
/// The solver's results are the same to the bit.
class HeldVelocities {
public:
    explicit HeldVelocities(const btRigidBody& body)
        : linear_(body.getLinearVelocity()),
          angular_(body.getAngularVelocity()),
          inverseInertia_(body.getInvInertiaTensorWorld()),
          inverseMass_(body.getInvMass()) {}

    static bool Fits(const btRigidBody& body, const std::vector<Contact>& contacts) {
        const btVector3 free(1, 1, 1);
        return body.getLinearFactor() == free && body.getAngularFactor() == free &&
               std::none_of(contacts.begin(), contacts.end(),
                            [](const Contact& c) { return c.ground != nullptr; });
    }
    btVector3 VelocityAt(const Contact& c) const {
        return linear_ + angular_.cross(c.rel) - c.groundVelocity;
    }
    void Push(const Contact& c, const btVector3& impulse) {
        if (inverseMass_ == 0.0f) return;
        linear_ += impulse * inverseMass_;
        angular_ += inverseInertia_ * c.rel.cross(impulse);
    }
    void Store(btRigidBody& body) const {
        body.setLinearVelocity(linear_);
        body.setAngularVelocity(angular_);
    }

private:
    btVector3 linear_;
    btVector3 angular_;
    btMatrix3x3 inverseInertia_;
    btScalar inverseMass_;
};

/// Sequential impulses over the wheels of one body: each brake holds its wheel against the motor
/// first, then each tyre removes the slip at its contact as far as its grip allows (sideways
/// first, forward within what the friction ellipse leaves). A last pass of the brakes ends the
/// step, so a wheel its brake can hold ends it at exactly zero spin rather than at the rounding
/// residue of the tyre's last impulse, of either sign.
template <class Body>
void SolveTyres(Body& body, std::vector<Contact>& contacts) {
    for (int iteration = 0; iteration < kSolverIterations; ++iteration) {
        for (Contact& c : contacts) {
            float& spin = Access::State(*c.wheel).angularVelocity;
            HoldWithBrake(c, spin);

            const float across = -body.VelocityAt(c).dot(c.side) / c.denomLat;
            const float totalLat = math::Clamp(c.accLat + across, -c.maxLat, c.maxLat);
            body.Push(c, c.side * (totalLat - c.accLat));
            c.accLat = totalLat;

            const float used = c.peakLat > 0.0f ? std::min(1.0f, std::fabs(c.accLat) / c.peakLat) : 0.0f;
            const float maxLong = std::min(c.maxLong, c.peakLong * std::sqrt(1.0f - used * used));
            const float slipSpeed = spin * c.radius - body.VelocityAt(c).dot(c.fwd);
            const float along = slipSpeed / (c.denomLong + c.radius * c.radius / c.inertia);
            const float totalLong = math::Clamp(c.accLong + along, -maxLong, maxLong);
            const float dLong = totalLong - c.accLong;
            c.accLong = totalLong;
            body.Push(c, c.fwd * dLong);
            spin -= dLong * c.radius / c.inertia;
        }
    }
    for (Contact& c : contacts) HoldWithBrake(c, Access::State(*c.wheel).angularVelocity);
}

void SolveTyres(btRigidBody& body, std::vector<Contact>& contacts) {
    if (HeldVelocities::Fits(body, contacts)) {
        HeldVelocities held(body);
        SolveTyres(held, contacts);
        held.Store(body);
        return;
    }
    BodyImpulses direct(body);
    SolveTyres(direct, contacts);
}

/// A body moved by script: the wheels just roll along.
void RollAlong(const btRigidBody& body, std::vector<Contact>& contacts) {
    for (Contact& c : contacts) {
        Access::State(*c.wheel).angularVelocity = RelativeVelocity(body, c).dot(c.fwd) / c.radius;
    }
}

/// What GetGroundHit reports for each grounded wheel.
void RecordHits(const btRigidBody& body, const std::vector<Contact>& contacts) {
    for (const Contact& c : contacts) {
        auto& st = Access::State(*c.wheel);
        const float vLong = RelativeVelocity(body, c).dot(c.fwd);
        WheelHit& hit = st.hit;
        hit.point = FromBt(c.point);
        hit.normal = FromBt(c.normal);
        hit.forwardDir = FromBt(c.fwd);
        hit.sidewaysDir = FromBt(c.side);
        hit.force = c.load;
        hit.forwardSlip = ForwardSlip(st.angularVelocity * c.radius, vLong);
        hit.sidewaysSlip = c.sideSlip;
        hit.collider = c.groundCollider->owner;
    }
}

/// The visible wheel's roll for the step, with the spin kept in bounds.
void AdvanceSpin(const BodyData& b, float dt) {
    for (WheelCollider* wheel : b.wheels) {
        auto& st = Access::State(*wheel);
        st.angularVelocity = math::Clamp(st.angularVelocity, -kMaxSpin, kMaxSpin);
        st.spinAngle = std::fmod(st.spinAngle + st.angularVelocity * dt * math::kRad2Deg, 360.0f);
        if (!std::isfinite(st.spinAngle)) st.spinAngle = 0.0f;
    }
}

}  // namespace

bool WheelRay(WorldData& w, const BodyData& self, int layer, const btVector3& from, const btVector3& to,
              btVector3& point, btVector3& normal, float& fraction, ColliderData*& hit) {
    RayResult result;
    const bool found = CastRay(
        w, from, to, 0,
        [&](const ColliderData& cd) {
            return !cd.trigger && cd.body != &self && LayersCollide(layer, cd.layer) && !cd.ownerToken.Gone();
        },
        result, &self);
    if (!found) return false;
    fraction = result.fraction;
    point = from.lerp(to, fraction);
    normal = result.normal;
    hit = result.collider;
    return true;
}

void SimulateWheels(WorldData& w, BodyData& b, float dt, bool applyForces) {
    btRigidBody& body = *b.body;
    const float g = b.gravityOn ? math::Length(w.gravity) : 0.0f;
    ShareWeight(b);
    std::vector<Contact>& contacts = w.wheelContacts;
    contacts.clear();
    for (WheelCollider* wheel : b.wheels) {
        auto& st = Access::State(*wheel);
        if (!wheel->isActiveAndEnabled()) {
            st.grounded = false;
            continue;
        }
        const WheelInputs in = ReadInputs(*wheel);
        SpinUp(st.angularVelocity, in, dt, applyForces);
        Contact& c = contacts.emplace_back();
        float compression = 0.0f;
        bool bottomed = false;
        if (!FindGround(w, b, *wheel, in, c, compression, bottomed)) {
            contacts.pop_back();
            st.grounded = false;
            st.extension = in.travel;
            SpinInAir(st.angularVelocity, in, dt);
            continue;
        }
        st.grounded = true;
        Suspend(body, *wheel, in, st.sprungMass * g, compression, bottomed, dt, applyForces, c);
        LimitTyre(body, *wheel, in, st.angularVelocity, dt, c);
    }
    if (applyForces) {
        SolveTyres(body, contacts);
    } else {
        RollAlong(body, contacts);
    }
    RecordHits(body, contacts);
    AdvanceSpin(b, dt);
}

}  // namespace physics_detail
}  // namespace platform
