/*
 * Implements the vector, angle and rotation helpers on top of GLM, with degrees at the interface
 * and radians inside. Several helpers answer a zero vector or parallel axes with a fixed fallback.
 * They build on each other: Euler composes AngleAxis, RotateTowards measures with Angle before it
 * calls Slerp, and Repeat wraps both angle differences and Euler output.
 */
#include "platform/core/Math.h"

namespace platform::math {

Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    const Vector3 delta = target - current;
    const float dist = glm::length(delta);
    // Returning target itself makes the move land exactly. The second test matters for a negative
    // maxDistance, where a zero delta would be divided by its own length.
    if (dist <= maxDistance || dist < kEpsilon) return target;
    return current + delta / dist * maxDistance;
}

float Repeat(float t, float length) {
    // floor wraps negative values upwards: -30 with length 360 gives -30 + 360 = 330.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the difference 340 becomes -20, the shorter way round.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates e to the power -x and stays within 0..1 for any deltaTime of zero or more, so a
    // slow frame cannot blow the spring up.
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float maxChange = maxSpeed * smoothTime;
    // Speed is limited by treating the target as nearer: maxSpeed 10 and smoothTime 0.5 cap the
    // gap at 5.
    const float change = Clamp(current - target, -maxChange, maxChange);
    const float clampedTarget = current - change;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = clampedTarget + (change + temp) * exp;
    // Never overshoot the original target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed) {
    // Each axis is limited on its own, so maxSpeed does not bound the vector's length.
    return {SmoothDamp(current.x, target.x, velocity.x, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.y, target.y, velocity.y, smoothTime, deltaTime, maxSpeed),
            SmoothDamp(current.z, target.z, velocity.z, smoothTime, deltaTime, maxSpeed)};
}

Vector3 Normalized(const Vector3& v) {
    const float len = glm::length(v);
    return len > 1e-5f ? v / len : Vector3(0.0f);
}

float Angle(const Vector3& from, const Vector3& to) {
    const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0.0f;
    // Rounding can push the cosine past 1, where acos gives NaN.
    return std::acos(Clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis) {
    const float angle = Angle(from, to);
    // kForward to kRight about kUp is +90, as their cross product is kUp.
    return glm::dot(axis, glm::cross(from, to)) < 0.0f ? -angle : angle;
}

Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal) {
    const float sq = glm::dot(normal, normal);
    if (sq < kEpsilon) return v;
    return v - normal * glm::dot(v, normal) / sq;
}

Quaternion AngleAxis(float degrees, const Vector3& axis) {
    const Vector3 n = Normalized(axis);
    // Normalized gives length 1 or 0, so 0.5 separates the two.
    if (glm::length(n) < 0.5f) return kIdentity;
    return glm::angleAxis(degrees * kDeg2Rad, n);
}

Quaternion Euler(float x, float y, float z) {
    // Z first, then X, then Y: q = qy * qx * qz.
    return AngleAxis(y, kUp) * AngleAxis(x, kRight) * AngleAxis(z, kForward);
}

Vector3 EulerAngles(const Quaternion& q) {
    const glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m = Ry * Rx * Rz; m[col][row].
    const float sx = Clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    // Near x = 90 or -90 degrees yaw and roll turn about the same line, so only their combination
    // is known; y takes it all and z is 0.
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0.0f;
    }
    // A tiny negative angle can round to 360 in Repeat; it is folded to 0.
    auto wrap = [](float deg) { return Repeat(deg, 360.0f) >= 360.0f ? 0.0f : Repeat(deg, 360.0f); };
    return {wrap(x * kRad2Deg), wrap(y * kRad2Deg), wrap(z * kRad2Deg)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const Vector3 f = Normalized(forward);
    if (glm::length(f) < 0.5f) return kIdentity;
    Vector3 r = glm::cross(up, f);
    if (glm::length(r) < 1e-5f) {
        // Forward parallel to up: pick any perpendicular right axis.
        r = glm::cross(std::fabs(f.y) < 0.99f ? kUp : kForward, f);
    }
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m(1.0f);
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::normalize(glm::slerp(a, b, Clamp01(t)));
}

float Angle(const Quaternion& a, const Quaternion& b) {
    // q and -q are the same rotation, so the sign is dropped.
    const float d = std::fabs(glm::dot(glm::normalize(a), glm::normalize(b)));
    return d > 1.0f - kEpsilon ? 0.0f : 2.0f * std::acos(std::min(d, 1.0f)) * kRad2Deg;
}

Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees) {
    const float angle = Angle(from, to);
    if (angle < kEpsilon) return to;
    // A 10 degree limit on a 40 degree gap gives t = 0.25.
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quaternion FromToRotation(const Vector3& from, const Vector3& to) {
    const Vector3 a = Normalized(from);
    const Vector3 b = Normalized(to);
    if (glm::length(a) < 0.5f || glm::length(b) < 0.5f) return kIdentity;
    return glm::normalize(glm::rotation(a, b));
}

Vector3 Slerp(const Vector3& a, const Vector3& b, float t) {
    t = Clamp01(t);
    const float la = glm::length(a);
    const float lb = glm::length(b);
    if (la < kEpsilon || lb < kEpsilon) return Lerp(a, b, t);
    const Vector3 na = a / la;
    const Vector3 nb = b / lb;
    const float dot = Clamp(glm::dot(na, nb), -1.0f, 1.0f);
    const float theta = std::acos(dot) * t;
    // The part of nb at right angles to na, so the two span the plane of the turn.
    Vector3 rel = nb - na * dot;
    if (glm::length(rel) < kEpsilon) {
        if (dot > 0.0f) return Lerp(a, b, t);
        // Opposite directions: turn about any perpendicular axis.
        rel = glm::cross(na, std::fabs(na.y) < 0.99f ? kUp : kRight);
    }
    rel = glm::normalize(rel);
    return (na * std::cos(theta) + rel * std::sin(theta)) * (la + (lb - la) * t);
}

}  // namespace platform::math
