/*
 * Drives a race opponent by writing turn, throttle, handbrake and top speed into its
 * EnemyCarControl. Start collects the waypoints; FixedUpdate then counts down the start phase and
 * afterwards runs sens and followPath in that order, both writing to the same inputs, so the later
 * write wins. The trigger callbacks keep brakezone up to date for followPath, and reversing is
 * shared between sens and the routine that backs the car out.
 */
#include "cars/Race/EnemyRacer.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "cars/AI/ObstacleSensors.h"
#include "common/Names.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

using namespace platform;

CARCOMBAT_COMPONENT(EnemyRacer);

namespace {

/// What the obstacle rays look past: the player's body, the round props, the ground, waypoints.
constexpr std::array<std::string_view, 4> kSensorIgnores = {names::kPlayerIgnore, names::kDynamic,
                                                            names::kTerreno, names::kWaypoint};
/// What the rear check looks past: the course's own objects.
constexpr std::array<std::string_view, 6> kRearIgnores = {names::kBrakeZone,  names::kDynamic,
                                                          names::kTerreno,    names::kWaypoint,
                                                          names::kCheckPoint, names::kFinishline};

template <std::size_t N>
bool Tagged(const RaycastHit& hit, const std::array<std::string_view, N>& tags) {
    if (hit.collider == nullptr) return false;
    const std::string& tag = hit.collider->gameObject().tag();
    return std::find(tags.begin(), tags.end(), tag) != tags.end();
}

/// x over the length of the local point, 0 for a point straight above or below.
float SteerTo(const Vector3& local) {
    // A point 3 m to the right and 4 m ahead gives 3 / 5 = 0.6, so the result stays between -1 and
    // 1. The zero test avoids a division by zero when the car stands on the point.
    const float d = math::Length(local);
    return d > 0.0f ? local.x / d : 0.0f;
}

}  // namespace

void EnemyRacer::Start() {
    control = GetComponent<EnemyCarControl>();
    reversing = false;
    pathF = true;
    // Taken here because FixedUpdate later overwrites topSpeed with pathMaxSpeed.
    if (control) normalMaxSpeed = control->topSpeed;
    started = false;
    searching = false;
    // A loop shorter than nPath is taken as it is: every index below stays within it.
    path.clear();
    if (GameObject* loop = GameObject::Find(names::kPath)) {
        const auto& waypoints = loop->children();
        // A negative nPath is raised to 0 before the cast; cast directly it would become a huge
        // count and let every child in. With nPath 7 and five children, five are taken.
        const std::size_t count = std::min(waypoints.size(), static_cast<std::size_t>(std::max(nPath, 0)));
        for (std::size_t i = 0; i < count; ++i) path.emplace_back(waypoints[i].get());
    } else {
        LogWarning(Describe() + ": no \"Path\"; the racer has no loop to follow");
    }
}

void EnemyRacer::FixedUpdate() {
    if (!control) return;
    EnemyCarControl& car = *control;
    if (!started) {
        exitTime -= Time::deltaTime();
        // An exitTime of exactly 0 still belongs to the start phase. The step that goes below it
        // writes no inputs, so turn and throttle keep their last values for one more step.
        if (exitTime < 0.0f) {
            started = true;
        } else {
            car.turn = 0.0f;
            car.forward = kStartForward;
        }
        return;
    }
    sens();
    car.topSpeed = pathMaxSpeed;
    followPath();
}

void EnemyRacer::sens() {
    if (!control) return;
    EnemyCarControl& car = *control;
    avoid = 0;
    car.handbrake = 0.0f;

    const Transform& t = transform();
    const Vector3 position = t.position();
    // With lateral 0.5, a car at x = 10 casts from 10.5 and 9.5, plus sensStart.x, whichever way
    // it faces.
    const Vector3 side(lateral, 0.0f, 0.0f);
    obstacles::Rays rays;
    rays.forward = t.forward();
    rays.right = t.right();
    rays.up = t.up();
    // Every origin is an offset in world axes, not in the car's.
    rays.front = position + sensStart;
    rays.frontRight = position + sensStart + side;
    rays.frontLeft = position + sensStart - side;
    // The side rays take only the height from sensStart; its x and z are left out.
    rays.rightSide = position + Vector3(lateral, sensStart.y, 0.0f);
    rays.leftSide = position + Vector3(-lateral, sensStart.y, 0.0f);
    rays.rear = position + sensStart;
    rays.angle = static_cast<float>(angle);
    rays.length = static_cast<float>(collSensorLength);
    rays.lateral = static_cast<float>(lateralLength);

    // The callback answers for one ray: false means nothing that counts, and distance is written
    // only when it returns true.
    const obstacles::Readings readings =
        obstacles::Read(rays, [](const Vector3& origin, const Vector3& direction, float length,
                                 obstacles::Ray ray, float& distance) {
            RaycastHit hit;
            if (!Physics::Raycast(origin, direction, hit, length)) return false;
            if (Tagged(hit, kSensorIgnores)) return false;
            if (ray == obstacles::Ray::Rear && hit.collider->gameObject().CompareTag(names::kEnemy))
                return false;
            distance = hit.distance;
            return true;
        });
    avoid = readings.avoid;
    obstacles::Decide(readings, car, reversing, [this](float sideSum, float revSteer, bool lateralHit) {
        // The flag goes up before the routine starts, and Decide is given it on every step.
        reversing = true;
        StartCoroutine(rev(sideSum, revSteer, lateralHit));
    });
}

Routine EnemyRacer::rev(float turn, float revSteer, bool lat) {
    // Not a coroutine itself: it hands back the shared reverse routine, set up with this driver's
    // vehicle, revTime and reversing flag.
    return obstacles::Reverse(control, turn, revSteer, lat, revTime, reversing);
}

// Gives null for an index outside the loop and for an entry that holds no object, so callers test
// the result before using it.
GameObject* EnemyRacer::Waypoint(int index) const {
    if (index < 0 || index >= static_cast<int>(path.size())) return nullptr;
    return path[static_cast<std::size_t>(index)].Get();
}

void EnemyRacer::followPath() {
    const int count = static_cast<int>(path.size());
    if (count == 0 || !control) return;
    EnemyCarControl& car = *control;
    const Transform& t = transform();
    const Vector3 position = t.position();
    // currentPath is a public field that can hold any value, so one outside the loop restarts at
    // the first waypoint.
    if (currentPath < 0 || currentPath >= count) currentPath = 0;

    if (pathF) {
        if (GameObject* w = Waypoint(currentPath);
            w != nullptr && math::Distance(position, w->transform().position()) < pathDist) {
            // With seven waypoints, index 6 is followed by 0. The new target is already steered
            // for in this same step.
            currentPath = currentPath + 1 < count ? currentPath + 1 : 0;
        }
    } else {
        // Re-selecting, as a combat driver does, with unmasked casts that count only when the first
        // thing they meet is a waypoint.
        auto seesWaypoint = [&position](const Vector3& at) {
            RaycastHit hit;
            return Physics::Linecast(position, at, hit) && hit.collider != nullptr &&
                   hit.collider->gameObject().CompareTag(names::kWaypoint);
        };
        // Waypoint 0 stays the choice unless another one is both in sight and nearer. With
        // waypoint 0 at 12 m and visible ones at 9 m and 15 m, the one at 9 m is taken.
        currentPath = 0;
        GameObject* first = Waypoint(0);
        if (first != nullptr && seesWaypoint(first->transform().position())) pathF = true;
        if (count >= 2) {
            float best = first != nullptr ? math::Distance(position, first->transform().position())
                                          : Physics::kInfinity;
            for (int i = 1; i < count; ++i) {
                GameObject* w = Waypoint(i);
                if (w == nullptr || !seesWaypoint(w->transform().position())) continue;
                const float distance = math::Distance(position, w->transform().position());
                if (distance < best) {
                    best = distance;
                    currentPath = i;
                }
            }
        }
    }

    GameObject* target = Waypoint(currentPath);
    if (target == nullptr) return;
    const Vector3 at = target->transform().position();
    // The target is taken at the car's own height, so a waypoint up a hill does not lengthen the
    // vector and weaken the steering.
    const Vector3 local = t.InverseTransformPoint(Vector3(at.x, position.y, at.z));
    car.turn = SteerTo(local);

    if (!brakezone) {
        car.forward = 1.0f;
        if (loggedBraking_) LogInfo("Accelerating");
        loggedBraking_ = false;
    } else if (car.carspeed > kBrakeZoneSpeed) {
        car.forward = kBrakeZoneForward;
        if (!loggedBraking_) LogInfo("Braking");
        loggedBraking_ = true;
    }

    RaycastHit hit;
    // Comes last so that it overrides both the waypoint steering and the brake zone's throttle.
    // The ray starts at the car's position itself, without sensStart, and a steering of 0.6
    // becomes -0.6.
    if (Physics::Raycast(position, -t.forward(), hit, static_cast<float>(collSensorLength)) &&
        !Tagged(hit, kRearIgnores)) {
        car.turn = -SteerTo(local);
        car.forward = -1.0f;
    }
}

void EnemyRacer::OnTriggerStay(Collider& other) {
    // Set for as long as the contact lasts, so leaving one of two overlapping zones clears the
    // flag only until the other zone's next call.
    if (other.gameObject().CompareTag(names::kBrakeZone)) brakezone = true;
}

void EnemyRacer::OnTriggerExit(Collider& other) {
    if (other.gameObject().CompareTag(names::kBrakeZone)) brakezone = false;
}
