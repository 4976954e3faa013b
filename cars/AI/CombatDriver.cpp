/*
 * Steers a computer car by writing turn, forward, handbrake and topSpeed into its EnemyCarControl.
 * StartUp, run from both OnEnable and Start, rebuilds the waypoints and the candidate list.
 * FixedUpdate then draws a target, tests the line of sight, sits out a short start phase, reads
 * the obstacle sensors and either calls the subclass's Chase or follows the waypoints. Last comes
 * the stuck check, whose coroutine spins the car and drops its target. These steps share nemico,
 * enemyF, pathF, avoid and reversing, so their order within a step matters.
 */
#include "cars/AI/CombatDriver.h"

#include "cars/AI/ObstacleSensors.h"

#include <algorithm>
#include <cmath>

#include "common/MatchObject.h"
#include "common/Names.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics.h"

using namespace platform;

namespace {

/// A computer car's body collider object carries the car's tag too; it is no candidate.
constexpr const char* kBodyName = "Carrozzeria";

/// x over the length of the local point, 0 for a point straight above or below.
float SteerTo(const Vector3& local) {
    // The result stays within -1 to 1: local (3, 0, 4) has length 5 and gives 0.6. The zero test
    // avoids a division by zero when the target is at the car's own position.
    const float d = math::Length(local);
    return d > 0.0f ? local.x / d : 0.0f;
}

}  // namespace

// Fetches the force itself because forzaG is not looked up until StartUp, so a spin cut short by
// disabling does not carry on here.
void CombatDriver::OnEnable() {
    exitTime = 1.0f;
    if (auto* force = GetComponent<ConstantForce>()) {
        force->SetEnabled(false);
        force->relativeTorque = Vector3(0.0f);
    }
    StartUp();
}

void CombatDriver::Start() {
    StartUp();
}

void CombatDriver::StartUp() {
    tentativoSblocco = 0;
    control = GetComponent<EnemyCarControl>();
    started = false;
    if (control) normalMaxSpeed = control->topSpeed;
    searching = true;
    reversing = false;
    enemyF = false;
    pathF = false;
    TakePlayers();

    // A loop shorter than nPath is taken as it is: every index below stays within it.
    path.clear();
    if (GameObject* loop = GameObject::Find(names::kPath)) {
        const auto& waypoints = loop->children();
        // A negative nPath is raised to 0 before the cast, which would otherwise turn it into a
        // huge count.
        const std::size_t count = std::min(waypoints.size(), static_cast<std::size_t>(std::max(nPath, 0)));
        for (std::size_t i = 0; i < count; ++i) path.emplace_back(waypoints[i].get());
    }

    NoMoveCountDown = NoMoveTime;
    lastPosition = transform().position();
    // Must precede StartUpExtras, where a subclass may call StopSpin, which does nothing while
    // forzaG is null.
    forzaG = GetComponent<ConstantForce>();

    if (match::IsDeathMatch()) {
        isDeathMatch = true;
    } else {
        RM = match::SurvivalManager();
    }

    listaNemici.clear();
    AppendCandidates(side_.candidateTag);
    AppendPlayers();
    StartUpExtras();
}

void CombatDriver::AppendCandidates(const char* tag) {
    for (GameObject* car : GameObject::FindGameObjectsWithTag(tag)) {
        if (car->name() != kBodyName) AppendCandidate(car);
    }
}

void CombatDriver::AppendCandidate(const Ref<GameObject>& car) {
    // A car listed twice would be twice as likely to be drawn as target, and FixedUpdate offers
    // the same cars again on each step outside a death match.
    const bool known = std::any_of(listaNemici.begin(), listaNemici.end(),
                                   [&](const Ref<GameObject>& entry) { return entry == car; });
    if (!known) listaNemici.push_back(car);
}

void CombatDriver::FixedUpdate() {
    if (!control) return;
    EnemyCarControl& car = *control;

    // Cars that appear during the match become candidates here; in a death match the list stays as
    // StartUp built it.
    if (!isDeathMatch) AppendCandidates(side_.candidateTag);
    if (!nemico && !listaNemici.empty()) {
        nemico =
            listaNemici[static_cast<std::size_t>(Random::Range(0, static_cast<int>(listaNemici.size())))];
    }

    if (!nemico) {
        car.topSpeed = pathMaxSpeed;
        sens();
        followPath();
    }
    // Sight is proved afresh each step. With enemyF false whenever the target is gone, Chase below
    // never runs without one.
    enemyF = false;
    // Without a target there is no start-phase countdown and no stuck check.
    if (!nemico) return;

    if (!nemico->activeInHierarchy()) nemico = nullptr;

    if (nemico && searching) {
        RaycastHit hit;
        if (Physics::Linecast(transform().position(), nemico->transform().position(), hit,
                              layersCollisioneNemici)) {
            // The linecast reports what it meets on the way, so an obstacle in those layers hides
            // the target. Another car with one of the sight tags also counts as seen.
            enemyF = hit.collider && InSight(hit.collider->gameObject().tag());
        }
    }

    // Until the countdown drops below zero the car rolls straight ahead at half throttle. From 1.0
    // at 0.02 s a step that takes about 50 steps, and steps without a target do not count. The
    // return also keeps the stuck check from running meanwhile.
    if (!started) {
        exitTime -= Time::deltaTime();
        if (exitTime < 0.0f) {
            started = true;
            if (forzaG) forzaG->force = Vector3(0.0f);
        } else {
            car.turn = 0.0f;
            car.forward = 0.5f;
            // Written but not switched on: it pushes only while the spin (or a stain) has it on.
            if (forzaG) forzaG->force = Vector3(0.0f, kStartPushDown, 0.0f);
        }
        return;
    }

    sens();
    // A nonzero avoid keeps the inputs left by sens. With the target in sight while reversing,
    // neither branch runs, so the reverse manoeuvre is not overwritten. Clearing pathF makes the
    // next return to the path search for a waypoint again.
    if (avoid == 0) {
        if (!reversing && enemyF) {
            pathF = false;
            car.topSpeed = normalMaxSpeed;
            Chase();
        } else if (!enemyF) {
            car.topSpeed = pathMaxSpeed;
            followPath();
        }
    }
    CheckPosition();
}

bool CombatDriver::InSight(const std::string& tag) const {
    return std::find(side_.sightTags.begin(), side_.sightTags.end(), tag) != side_.sightTags.end();
}

void CombatDriver::sens() {
    if (!control) return;
    EnemyCarControl& car = *control;
    avoid = 0;
    car.handbrake = 0.0f;

    const Transform& t = transform();
    obstacles::Rays rays;
    const Vector3 position = t.position();
    rays.forward = t.forward();
    rays.right = t.right();
    rays.up = t.up();
    rays.front = position + rays.forward * frontSensorPosition.z + rays.up * frontSensorPosition.y;
    rays.frontRight = rays.front + rays.right * frontSideSensorPosition;
    rays.frontLeft = rays.frontRight - rays.right * (2.0f * frontSideSensorPosition);
    // The side and rear origins are offsets in world axes, not in the car's.
    rays.rightSide = position + Vector3(frontSideSensorPosition, frontSensorPosition.y, 0.0f);
    rays.leftSide = position + Vector3(-frontSideSensorPosition, frontSensorPosition.y, 0.0f);
    rays.rear = position + frontSensorPosition;
    rays.angle = static_cast<float>(sensorAngle);
    rays.length = static_cast<float>(collSensorLength);
    rays.lateral = static_cast<float>(lateralLength);

    // The callback casts one ray for the sensor code and writes distance only on a hit.
    const obstacles::Readings readings =
        obstacles::Read(rays, [this](const Vector3& origin, const Vector3& direction, float length,
                                     obstacles::Ray, float& distance) {
            RaycastHit hit;
            if (!Physics::Raycast(origin, direction, hit, length, layersCollisioneOstacoli)) return false;
            distance = hit.distance;
            return true;
        });
    avoid = readings.avoid;
    obstacles::Decide(readings, car, reversing, [this](float sideSum, float revSteer, bool lateralHit) {
        // Set before the coroutine starts, so the flag is already up when FixedUpdate tests it
        // after sens.
        reversing = true;
        StartCoroutine(rev(sideSum, revSteer, lateralHit));
    });
}

Routine CombatDriver::rev(float turn, float revSteer, bool lat) {
    return obstacles::Reverse(control, turn, revSteer, lat, revTime, reversing);
}

void CombatDriver::DriveToward(const Ref<GameObject>& target) {
    if (!target || !control) return;
    const Vector3 own = transform().position();
    const Vector3 at = target->transform().position();
    // The target is taken at the car's own height, so a height difference does not weaken the
    // steering. A target at local (3, 0, 4) gives turn 0.6 at full throttle; one at (3, 0, -4), if
    // beyond kBehindDistance, gives turn -0.6 in reverse.
    const Vector3 local = transform().InverseTransformPoint(Vector3(at.x, own.y, at.z));
    if (local.z > -kBehindDistance) {
        control->turn = SteerTo(local);
        control->forward = 1.0f;
    } else {
        control->turn = -SteerTo(local);
        control->forward = -1.0f;
    }
}

GameObject* CombatDriver::Waypoint(int index) const {
    if (index < 0 || index >= static_cast<int>(path.size())) return nullptr;
    return path[static_cast<std::size_t>(index)].Get();
}

void CombatDriver::followPath() {
    const int count = static_cast<int>(path.size());
    if (count == 0 || !control) return;
    EnemyCarControl& car = *control;
    const Vector3 position = transform().position();
    // The index survives StartUp while the path may come back shorter, so it is brought into range
    // first.
    if (currentPath < 0 || currentPath >= count) currentPath = 0;

    if (pathF) {
        if (GameObject* w = Waypoint(currentPath);
            w != nullptr && math::Distance(position, w->transform().position()) < pathDist) {
            // Wraps round at the end: with four waypoints the order is 0, 1, 2, 3, 0.
            currentPath = currentPath + 1 < count ? currentPath + 1 : 0;
        }
    } else {
        // Looks for the nearest waypoint whose linecast hits something in layersCollisionePath.
        // Only waypoint 0's hit sets pathF; until then the search repeats on each call.
        currentPath = 0;
        GameObject* first = Waypoint(0);
        if (first != nullptr &&
            Physics::Linecast(position, first->transform().position(), layersCollisionePath)) {
            pathF = true;
        }
        if (count >= 2) {
            // Strictly nearer only: a tie keeps the lower index.
            float best = first != nullptr ? math::Distance(position, first->transform().position())
                                          : Physics::kInfinity;
            // With distances 30, 20 and 25 and no hit towards the second, waypoint 2 is chosen.
            for (int i = 1; i < count; ++i) {
                GameObject* w = Waypoint(i);
                if (w == nullptr) continue;
                const Vector3 at = w->transform().position();
                if (!Physics::Linecast(position, at, layersCollisionePath)) continue;
                const float distance = math::Distance(position, at);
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
    const Vector3 local = transform().InverseTransformPoint(Vector3(at.x, position.y, at.z));
    if (local.z > -kBehindDistance) {
        car.turn = SteerTo(local);
        if (math::Distance(position, at) > brakeDist) {
            car.forward = 0.8f;
        } else {
            // Close to the waypoint the car brakes only while its speed lies strictly inside the
            // band, and otherwise coasts.
            car.forward = kBrakeBandLow < car.carspeed && car.carspeed < kBrakeBandHigh ? -1.0f : 0.0f;
        }
    } else if (Physics::Raycast(position, -transform().forward(), static_cast<float>(collSensorLength),
                                layersCollisioneOstacoli)) {
        // Behind: back towards it only with something behind to back away from; else the last
        // inputs stay.
        car.turn = -SteerTo(local);
        car.forward = -1.0f;
    }
}

void CombatDriver::CheckPosition() {
    const Vector3 position = transform().position();
    const Vector3 offset = position - lastPosition;
    // The test is a box, not a sphere: with a sensibility of 2, moving 1.5 along both x and z is
    // still inside, while 2 along one axis is outside. lastPosition moves only on leaving the box,
    // so a slow but steady car still gets out and re-arms the countdown.
    const bool inside = std::fabs(offset.x) < NoMoveSensibility && std::fabs(offset.y) < NoMoveSensibility &&
                        std::fabs(offset.z) < NoMoveSensibility;
    if (inside) {
        NoMoveCountDown -= Time::deltaTime();
        // Not re-armed: while the car stays inside, every step starts another spin.
        if (NoMoveCountDown <= 0.0f) StartCoroutine(Sbloccati());
    } else {
        lastPosition = position;
        NoMoveCountDown = NoMoveTime;
    }
}

Routine CombatDriver::Sbloccati() {
    if (forzaG) {
        forzaG->SetEnabled(true);
        forzaG->relativeTorque = Vector3(0.0f, kSpinTorque, 0.0f);
    }
    // Dropping the target lets FixedUpdate draw another, perhaps the same one.
    nemico = nullptr;
    pathF = false;
    enemyF = false;
    co_await Seconds(kSpinSeconds);
    StopSpin();
    // FixedUpdate keeps running during the wait and may have drawn a target, so it is cleared
    // again.
    nemico = nullptr;
}

void CombatDriver::StopSpin() {
    if (!forzaG) return;
    forzaG->SetEnabled(false);
    // Zeroed as well as switched off, so that enabling the force for another purpose does not turn
    // the car.
    forzaG->relativeTorque = Vector3(0.0f);
}
