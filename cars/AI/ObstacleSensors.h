#pragma once
// The eight obstacle rays of the computer drivers and the avoidance they decide on, shared by the
// combat drivers (EnemyAI, AllyAI) and the race opponent (EnemyRacer). The drivers differ only in
// where their rays start and in what a ray may meet to count as a hit (a layer mask, or tags to
// look past); each hands those in, and the reading, the decision and the reverse are this one code.
//
// The rays, in order:
//   front centre   front, forward               length   front hit; near below 0.2 m (no avoid)
//   front right    frontRight, forward          length   avoid +1, side sum -0.5, near
//   right angled   frontRight, forward yawed +angle      avoid +1, side sum -0.5, near
//   front left     frontLeft, forward           length   avoid +1, side sum +0.5, near
//   left angled    frontLeft, forward yawed -angle       avoid +1, side sum +0.5, near
//   right side     rightSide, right             lateral  lateral hit, revSteer +1
//   left side      leftSide, -right             lateral  lateral hit, revSteer -1
//   rear           rear, -forward               length   avoid +1, rear hit, rear near below 0.2 m
// The decision runs only when avoid >= 1 and no reverse is running: no front hit, near: reverse;
// no front hit: forward 0.3, turn the side sum; a front hit: forward -1, then a reverse when the
// car stands with its rear clear, else turn 1 when the side sum is 0. Last, always: a rear that is
// near while the car stands makes forward 0.3.
//
// Nothing here allocates: the cast and the reverse start are the caller's own callables.
#include "cars/Driving/EnemyCarControl.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"

namespace obstacles {

/// A reading nearer than this counts as touching.
inline constexpr float kNearDistance = 0.2f;
/// Below this speed (km/h) the car counts as standing.
inline constexpr float kStandingSpeed = 0.1f;

/// Where a driver's rays start and how far they reach, in world space.
struct Rays {
    platform::Vector3 front{0.0f};
    platform::Vector3 frontRight{0.0f};
    platform::Vector3 frontLeft{0.0f};
    platform::Vector3 rightSide{0.0f};
    platform::Vector3 leftSide{0.0f};
    platform::Vector3 rear{0.0f};
    /// The car's axes.
    platform::Vector3 forward{0.0f, 0.0f, 1.0f};
    platform::Vector3 right{1.0f, 0.0f, 0.0f};
    platform::Vector3 up{0.0f, 1.0f, 0.0f};
    /// Degrees of yaw of the two angled rays.
    float angle = 0.0f;
    /// Metres: the front, angled and rear rays.
    float length = 0.0f;
    /// Metres: the side rays.
    float lateral = 0.0f;
};

/// Which ray a cast is for: a driver may look past more on its rear ray.
enum class Ray { Front, Side, Rear };

/// What the rays met in one step.
struct Readings {
    int avoid = 0;
    /// -1 ... 1: negative steers left, away from obstacles on the right.
    float sideSum = 0.0f;
    /// -1, 0 or 1.
    float revSteer = 0.0f;
    bool nearHit = false;
    bool frontHit = false;
    bool lateralHit = false;
    bool rearHit = false;
    bool rearNear = false;
};

inline bool Standing(float carspeed) {
    return -kStandingSpeed < carspeed && carspeed < kStandingSpeed;
}

/// Casts the eight rays. cast(origin, direction, length, ray, distance) says whether the ray
/// counts as a hit and, when it does, sets the distance.
template <class Cast>
Readings Read(const Rays& rays, Cast&& cast) {
    Readings r;
    float distance = 0.0f;
    if (cast(rays.front, rays.forward, rays.length, Ray::Front, distance)) {
        r.frontHit = true;
        if (distance < kNearDistance) r.nearHit = true;
    }
    auto angled = [&](const platform::Vector3& origin, const platform::Vector3& direction, float steer) {
        if (!cast(origin, direction, rays.length, Ray::Front, distance)) return;
        ++r.avoid;
        r.sideSum += steer;
        if (distance < kNearDistance) r.nearHit = true;
    };
    angled(rays.frontRight, rays.forward, -0.5f);
    angled(rays.frontRight, platform::math::AngleAxis(rays.angle, rays.up) * rays.forward, -0.5f);
    angled(rays.frontLeft, rays.forward, 0.5f);
    angled(rays.frontLeft, platform::math::AngleAxis(-rays.angle, rays.up) * rays.forward, 0.5f);
    if (cast(rays.rightSide, rays.right, rays.lateral, Ray::Side, distance)) {
        r.lateralHit = true;
        r.revSteer += 1.0f;
    }
    if (cast(rays.leftSide, -rays.right, rays.lateral, Ray::Side, distance)) {
        r.lateralHit = true;
        r.revSteer -= 1.0f;
    }
    if (cast(rays.rear, -rays.forward, rays.length, Ray::Rear, distance)) {
        ++r.avoid;
        r.rearHit = true;
        if (distance < kNearDistance) r.rearNear = true;
    }
    return r;
}

/// The avoidance decision on the car's inputs. startReverse(sideSum, revSteer, lateralHit) is
/// called where a reverse begins; it sets the driver's reversing flag and starts its routine, whose
/// first step runs before the last rule.
template <class StartReverse>
void Decide(const Readings& r, EnemyCarControl& car, bool reversing, StartReverse&& startReverse) {
    if (r.avoid >= 1 && !reversing) {
        if (!r.frontHit) {
            if (r.nearHit) {
                startReverse(r.sideSum, r.revSteer, r.lateralHit);
            } else {
                car.forward = 0.3f;
                car.turn = r.sideSum;
            }
        } else {
            car.forward = -1.0f;
            if (Standing(car.carspeed) && !r.rearHit) {
                startReverse(r.sideSum, r.revSteer, r.lateralHit);
            } else if (r.sideSum == 0.0f) {
                car.turn = 1.0f;
            }
        }
    }
    if (r.rearNear && Standing(car.carspeed)) car.forward = 0.3f;
}

/// The reverse: full reverse, steering by revSteer, else away from the side sum (1 when it is 0;
/// unchanged when both side rays hit), for revTime seconds of game time; then reversing is cleared.
/// The inputs are set once; later steps may overwrite them during the wait.
platform::Routine Reverse(platform::Ref<EnemyCarControl> car, float turn, float revSteer, bool lat,
                          float revTime, bool& reversing);

}  // namespace obstacles
