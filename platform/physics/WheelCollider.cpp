#include "platform/physics/WheelCollider.h"

#include <algorithm>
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
    const float es = std::max(extremumSlip, 1e-4f);
    const float as = std::max(asymptoteSlip, es + 1e-4f);
    if (!std::isfinite(s) || s >= as) return asymptoteValue;
    if (s <= es) {
        const float t = s / es;
        return extremumValue * t * (2.0f - t);  // rises from the origin, flat at the extremum
    }
    const float u = (s - es) / (as - es);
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
    rotation = glm::normalize(base * math::AngleAxis(steerAngle, math::kUp) *
                              math::AngleAxis(state_.spinAngle, math::kRight));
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

constexpr int kSolverIterations = 8;
constexpr float kSlipSpeedFloor = 1.0f;  // m/s: below this, slips are measured against this speed
constexpr float kMaxSpin = 2000.0f;      // rad/s

struct Contact {
    WheelCollider* wheel = nullptr;
    btVector3 app;    // where forces act
    btVector3 point;  // contact
    btVector3 normal;
    btVector3 up;
    btVector3 fwd;
    btVector3 side;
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

btVector3 RelativeVelocity(const btRigidBody& body, const Contact& c) {
    btVector3 v = body.getVelocityInLocalPoint(c.app - body.getCenterOfMassPosition());
    if (c.ground != nullptr)
        v -= c.ground->getVelocityInLocalPoint(c.app - c.ground->getCenterOfMassPosition());
    return v - c.groundVelocity;
}

void Push(btRigidBody& body, Contact& c, const btVector3& impulse) {
    body.applyImpulse(impulse, c.app - body.getCenterOfMassPosition());
    if (c.ground != nullptr) c.ground->applyImpulse(-impulse, c.app - c.ground->getCenterOfMassPosition());
}

float Denominator(const btRigidBody& body, const Contact& c, const btVector3& dir) {
    float d = body.computeImpulseDenominator(c.app, dir);
    if (c.ground != nullptr) d += c.ground->computeImpulseDenominator(c.app, dir);
    return std::max(d, 1e-9f);
}

/// How the body's weight spreads over its wheels at rest: the least-squares split that balances
/// the weight and its moments about the centre of mass.
void ShareWeight(const BodyData& b) {
    const std::size_t n = b.wheels.size();
    const Transform& bt = b.owner->transform();
    const Quaternion inv = glm::inverse(bt.rotation());
    const Vector3 origin = bt.position();
    std::vector<float> xs(n);
    std::vector<float> zs(n);
    for (std::size_t i = 0; i < n; ++i) {
        const WheelCollider& w = *b.wheels[i];
        const Vector3 local = inv * (w.transform().TransformPoint(w.center) - origin) - b.com;
        xs[i] = local.x;
        zs[i] = local.z;
    }
    const float mass = std::isfinite(b.owner->mass) ? std::max(0.0f, b.owner->mass) : 0.0f;
    double sx = 0, sz = 0, sxx = 0, szz = 0, sxz = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sx += xs[i];
        sz += zs[i];
        sxx += xs[i] * xs[i];
        szz += zs[i] * zs[i];
        sxz += xs[i] * zs[i];
    }
    const double nn = static_cast<double>(n);
    // Solve [[n, sx, sz], [sx, sxx, sxz], [sz, sxz, szz]] y = (mass, 0, 0) by Cramer's rule.
    const double det = nn * (sxx * szz - sxz * sxz) - sx * (sx * szz - sxz * sz) + sz * (sx * sxz - sxx * sz);
    std::vector<float> share(n, n > 0 ? mass / static_cast<float>(n) : 0.0f);
    if (n >= 3 && std::fabs(det) > 1e-9) {
        const double y0 = mass * (sxx * szz - sxz * sxz) / det;
        const double y1 = mass * -(sx * szz - sz * sxz) / det;
        const double y2 = mass * (sx * sxz - sxx * sz) / det;
        float total = 0.0f;
        for (std::size_t i = 0; i < n; ++i) {
            share[i] = std::max(0.0f, static_cast<float>(y0 + y1 * xs[i] + y2 * zs[i]));
            total += share[i];
        }
        if (total > 0.0f) {
            for (float& s : share) s *= mass / total;
        }
    }
    for (std::size_t i = 0; i < n; ++i) Access::State(*b.wheels[i]).sprungMass = share[i];
}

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

}  // namespace

bool WheelRay(WorldData& w, const BodyData& self, int layer, const btVector3& from, const btVector3& to,
              btVector3& point, btVector3& normal, float& fraction, ColliderData*& hit) {
    RayResult result;
    const bool found = CastRay(
        w.broadphase, from, to,
        [&](const ColliderData& cd) {
            return !cd.trigger && cd.body != &self && LayersCollide(layer, cd.layer) && !Gone(cd.ownerToken);
        },
        result);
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
    static std::vector<Contact> contacts;
    contacts.clear();
    for (WheelCollider* wheel : b.wheels) {
        auto& st = Access::State(*wheel);
        if (!wheel->isActiveAndEnabled()) {
            st.grounded = false;
            continue;
        }
        const Transform& t = wheel->transform();
        const Quaternion rot = t.rotation();
        const Vector3 top = t.TransformPoint(wheel->center);
        const Vector3 up = math::Normalized(rot * math::kUp);
        const float radius = std::isfinite(wheel->radius) ? std::max(wheel->radius, 0.01f) : 0.4f;
        const float travel =
            std::isfinite(wheel->suspensionDistance) ? std::max(wheel->suspensionDistance, 0.0f) : 0.0f;
        const float inertia =
            0.5f * std::max(std::isfinite(wheel->mass) ? wheel->mass : 20.0f, 0.1f) * radius * radius;
        float drive = DrivenValue(wheel->motorTorque, "motor torque") * wheel->driveRatio;
        if (!std::isfinite(drive)) drive = 0.0f;
        const float steer = DrivenValue(wheel->steerAngle, "steer angle");
        const float brake = std::max(0.0f, DrivenValue(wheel->brakeTorque, "brake torque"));
        const float damping =
            std::isfinite(wheel->wheelDampingRate) ? std::max(0.0f, wheel->wheelDampingRate) : 0.0f;

        // The wheel spins up under its motor and slows under its own damping.
        float& spin = st.angularVelocity;
        if (!std::isfinite(spin)) spin = 0.0f;
        if (applyForces) spin += drive * dt / inertia;
        spin /= 1.0f + dt * damping / inertia;

        btVector3 point;
        btVector3 normal;
        float fraction = 1.0f;
        ColliderData* groundCollider = nullptr;
        const btVector3 from = ToBt(top);
        const btVector3 to = ToBt(top - up * (travel + radius));
        if (!Finite(top) || !Finite(up) ||
            !WheelRay(w, b, wheel->gameObject().layer(), from, to, point, normal, fraction, groundCollider)) {
            st.grounded = false;
            st.extension = travel;
            const float stop = brake * dt / inertia;
            spin = std::fabs(spin) <= stop ? 0.0f : spin - math::Sign(spin) * stop;
            continue;
        }
        const float reach = fraction * (travel + radius);
        const bool bottomed = reach - radius < 0.0f;
        const float extension = math::Clamp(reach - radius, 0.0f, travel);
        const float compression = travel - extension;
        st.grounded = true;
        st.extension = extension;

        Contact c;
        c.wheel = wheel;
        c.point = point;
        c.normal = normal;
        c.up = ToBt(up);
        const float appHeight =
            std::isfinite(wheel->forceAppPointDistance) ? wheel->forceAppPointDistance : 0.0f;
        c.app = point + c.up * appHeight;
        c.radius = radius;
        c.inertia = inertia;
        c.groundCollider = groundCollider;
        if (BodyData* other = groundCollider->body; other != nullptr && other->inWorld) {
            if (other->kinematic) {
                c.groundVelocity =
                    other->body->getVelocityInLocalPoint(c.app - other->body->getCenterOfMassPosition());
            } else {
                c.ground = other->body.get();
            }
        }

        // Suspension: the sprung weight, the spring about its target, the damper; never a pull.
        const JointSpring& spring = wheel->suspensionSpring;
        const float target =
            math::Clamp01(std::isfinite(spring.targetPosition) ? spring.targetPosition : 0.5f) * travel;
        const float compressionSpeed = -RelativeVelocity(body, c).dot(c.up);
        float force =
            st.sprungMass * g + spring.spring * (compression - target) + spring.damper * compressionSpeed;
        if (!std::isfinite(force) || force < 0.0f) force = 0.0f;
        if (applyForces) {
            Push(body, c, c.normal * (force * dt));
            if (bottomed) {
                // Past the end of travel the wheel is a rigid stop.
                const float closing = -RelativeVelocity(body, c).dot(c.up);
                if (closing > 0.0f) {
                    const float j = closing / Denominator(body, c, c.up);
                    Push(body, c, c.up * j);
                    force += j / dt;
                }
            }
        }
        c.load = force;

        // Tyre directions on the ground plane.
        const btVector3 heading = ToBt(rot * math::AngleAxis(steer, math::kUp) * math::kForward);
        btVector3 fwd = heading - normal * heading.dot(normal);
        if (fwd.length2() < 1e-6f) {
            fwd = normal.cross(ToBt(rot * math::kRight)).cross(normal);
            if (fwd.length2() < 1e-6f) fwd = btVector3(0, 0, 1);
        }
        c.fwd = fwd.normalized();
        c.side = normal.cross(c.fwd).normalized();

        const btVector3 v = RelativeVelocity(body, c);
        const float vLong = v.dot(c.fwd);
        const float vLat = v.dot(c.side);
        c.sideSlip = std::atan(vLat / std::max(std::fabs(vLong), kSlipSpeedFloor));
        const float forwardSlip = ForwardSlip(spin * radius, vLong);
        const float forwardGrip = std::max(0.0f, wheel->forwardFriction.stiffness);
        const float sideGrip = std::max(0.0f, wheel->sidewaysFriction.stiffness);
        c.maxLong = wheel->forwardFriction.Evaluate(forwardSlip) * forwardGrip * force * dt;
        c.maxLat = wheel->sidewaysFriction.Evaluate(c.sideSlip) * sideGrip * force * dt;
        c.peakLong = std::max(wheel->forwardFriction.extremumValue, wheel->forwardFriction.asymptoteValue) *
                     forwardGrip * force * dt;
        c.peakLat = std::max(wheel->sidewaysFriction.extremumValue, wheel->sidewaysFriction.asymptoteValue) *
                    sideGrip * force * dt;
        if (!std::isfinite(c.maxLong)) c.maxLong = 0.0f;
        if (!std::isfinite(c.maxLat)) c.maxLat = 0.0f;
        if (!std::isfinite(c.peakLong)) c.peakLong = 0.0f;
        if (!std::isfinite(c.peakLat)) c.peakLat = 0.0f;
        c.maxBrake = brake * dt;
        c.denomLong = Denominator(body, c, c.fwd);
        c.denomLat = Denominator(body, c, c.side);
        contacts.push_back(c);
    }

    if (applyForces) {
        // Sequential impulses: brakes hold the wheels, tyres remove the slip within their grip.
        for (int iteration = 0; iteration < kSolverIterations; ++iteration) {
            for (Contact& c : contacts) {
                float& spin = Access::State(*c.wheel).angularVelocity;
                if (c.maxBrake > 0.0f) {
                    const float wanted = -spin * c.inertia;
                    const float total = math::Clamp(c.accBrake + wanted, -c.maxBrake, c.maxBrake);
                    spin += (total - c.accBrake) / c.inertia;
                    c.accBrake = total;
                }
                // Sideways grip first; the forward grip gets what the friction ellipse leaves.
                const float across = -RelativeVelocity(body, c).dot(c.side) / c.denomLat;
                const float totalLat = math::Clamp(c.accLat + across, -c.maxLat, c.maxLat);
                Push(body, c, c.side * (totalLat - c.accLat));
                c.accLat = totalLat;

                const float used = c.peakLat > 0.0f ? std::min(1.0f, std::fabs(c.accLat) / c.peakLat) : 0.0f;
                const float maxLong = std::min(c.maxLong, c.peakLong * std::sqrt(1.0f - used * used));
                const float slipSpeed = spin * c.radius - RelativeVelocity(body, c).dot(c.fwd);
                const float along = slipSpeed / (c.denomLong + c.radius * c.radius / c.inertia);
                const float totalLong = math::Clamp(c.accLong + along, -maxLong, maxLong);
                const float dLong = totalLong - c.accLong;
                c.accLong = totalLong;
                Push(body, c, c.fwd * dLong);
                spin -= dLong * c.radius / c.inertia;
            }
        }
    } else {
        // A body moved by script: the wheels just roll along.
        for (Contact& c : contacts) {
            Access::State(*c.wheel).angularVelocity = RelativeVelocity(body, c).dot(c.fwd) / c.radius;
        }
    }

    for (Contact& c : contacts) {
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
    for (WheelCollider* wheel : b.wheels) {
        auto& st = Access::State(*wheel);
        st.angularVelocity = math::Clamp(st.angularVelocity, -kMaxSpin, kMaxSpin);
        st.spinAngle = std::fmod(st.spinAngle + st.angularVelocity * dt * math::kRad2Deg, 360.0f);
        if (!std::isfinite(st.spinAngle)) st.spinAngle = 0.0f;
    }
}

}  // namespace physics_detail
}  // namespace platform
