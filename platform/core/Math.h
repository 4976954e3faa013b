#pragma once
// Vectors, rotations and the scalar helpers the game's algorithms name.
//
// Design decisions:
// - Vectors and quaternions are GLM's, under our own names, so game code reads like its design
//   (Vector3, Quaternion) and the engine needs no conversion layer.
// - Angles are degrees everywhere the game sees them; radians stay inside these helpers.
// - Euler angles are applied Z, then X, then Y (roll, pitch, yaw), in a right-handed world with
//   Y up and forward along +Z.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace platform {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

/// Colour as (red, green, blue, alpha), each 0 to 1.
struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
    bool operator==(const Color&) const = default;
};

namespace math {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
inline constexpr float kEpsilon = 1e-6f;

inline const Vector3 kUp{0.0f, 1.0f, 0.0f};
inline const Vector3 kForward{0.0f, 0.0f, 1.0f};
inline const Vector3 kRight{1.0f, 0.0f, 0.0f};
inline const Quaternion kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

inline float Clamp(float v, float lo, float hi) {
    return std::min(std::max(v, lo), hi);
}
inline int Clamp(int v, int lo, int hi) {
    return std::min(std::max(v, lo), hi);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}

/// Interpolates with t clamped to 0..1.
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline Color Lerp(const Color& a, const Color& b, float t) {
    const float k = Clamp01(t);
    return {a.r + (b.r - a.r) * k, a.g + (b.g - a.g) * k, a.b + (b.b - a.b) * k, a.a + (b.a - a.a) * k};
}
/// Where v lies between a and b, clamped to 0..1; 0 when a equals b.
inline float InverseLerp(float a, float b, float v) {
    return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}
Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);
/// Shortest signed difference between two angles in degrees, in -180..180.
float DeltaAngle(float current, float target);
float Repeat(float t, float length);
/// Critically damped spring towards target; velocity is carried between calls.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
Vector3 SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity, float smoothTime,
                   float deltaTime, float maxSpeed = 1e30f);

inline float Length(const Vector3& v) {
    return glm::length(v);
}
inline float Distance(const Vector3& a, const Vector3& b) {
    return glm::length(a - b);
}
inline float Dot(const Vector3& a, const Vector3& b) {
    return glm::dot(a, b);
}
inline Vector3 Cross(const Vector3& a, const Vector3& b) {
    return glm::cross(a, b);
}
/// Unit vector, or zero for a (near) zero vector.
Vector3 Normalized(const Vector3& v);
/// Unsigned angle between two directions in degrees.
float Angle(const Vector3& from, const Vector3& to);
float SignedAngle(const Vector3& from, const Vector3& to, const Vector3& axis);
Vector3 ProjectOnPlane(const Vector3& v, const Vector3& normal);

Quaternion Euler(float x, float y, float z);
inline Quaternion Euler(const Vector3& e) {
    return Euler(e.x, e.y, e.z);
}
/// Euler angles in degrees (each 0..360) that Euler() turns back into q.
Vector3 EulerAngles(const Quaternion& q);
Quaternion AngleAxis(float degrees, const Vector3& axis);
/// Rotation whose forward (+Z) is along forward and whose up is as close to up as possible.
Quaternion LookRotation(const Vector3& forward, const Vector3& up = kUp);
Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
float Angle(const Quaternion& a, const Quaternion& b);
/// Spherical interpolation of directions: rotates a towards b and interpolates the length.
Vector3 Slerp(const Vector3& a, const Vector3& b, float t);
Quaternion FromToRotation(const Vector3& from, const Vector3& to);

}  // namespace math
}  // namespace platform
