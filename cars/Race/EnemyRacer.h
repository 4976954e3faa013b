#pragma once
// A race opponent's driver: a combat driver without targets. It sits on the car root beside the
// vehicle model (EnemyCarControl) and once per physics step writes its inputs: first a long start
// phase of half throttle straight ahead, then the eight obstacle rays and their avoidance decision
// (cars/AI/ObstacleSensors.h, shared with the combat drivers), the speed cap of the loop and the
// waypoint loop with its brake zones and rear check.
//
// - The rays take no layer mask; a ray counts only when the first collider it meets carries none
//   of "PlayerIgnore", "Dynamic", "Terreno", "Waypoint" (the rear ray: nor "Enemy"). Their origins
//   are offsets in world axes from the car's position.
// - The start phase runs once (nothing re-arms it); the step that ends it does nothing else.
// - The loop runs after the rays in every step: its steering always replaces theirs, and its
//   throttle replaces theirs outside brake zones. In a brake zone above 25 km/h it brakes (-0.1);
//   at or below it leaves the throttle as it was until the car leaves the zone.
// - The rear check reverses at full throttle with opposite steering whenever something that is
//   none of the course's own objects is close behind, another racer included.
// - The loop holds min(nPath, children of "Path") waypoints; a waypoint straight above or below
//   steers straight ahead. Without its vehicle model the driver does nothing.
#include <vector>

#include "cars/Driving/EnemyCarControl.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/WheelCollider.h"

class EnemyRacer : public platform::Component {
public:
    bool searching = false;
    int nPath = 7;
    std::vector<platform::Ref<platform::GameObject>> path;
    /// Metres: the front, angled and rear rays, and the rear check.
    int collSensorLength = 3;
    /// Metres: the two side rays.
    int lateralLength = 2;
    /// World-axis offset of the sensor origin from the car's position.
    platform::Vector3 sensStart{0.0f};
    /// World-x offset of the side and angled rays.
    float lateral = 0.5f;
    /// Degrees of yaw of the two angled rays.
    int angle = 30;
    /// Seconds left in the start phase.
    float exitTime = 20.0f;
    /// Seconds of one reverse.
    float revTime = 2.0f;
    bool reversing = false;
    /// Locked onto the loop.
    bool pathF = false;
    int currentPath = 0;
    float brakeDist = 10.0f;
    /// Metres at which a waypoint counts as reached.
    float pathDist = 3.0f;
    /// km/h: the speed cap after the start phase.
    float pathMaxSpeed = 80.0f;
    /// Inside a brake zone.
    bool brakezone = false;
    float respawnTime = 10.0f;
    float steerSensitivity = 0.01f;

    void Start() override;
    void FixedUpdate() override;
    void OnTriggerStay(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    /// The eight obstacle rays and the avoidance decision.
    void sens();
    /// The waypoint loop, the brake zones' throttle and the rear check.
    void followPath();
    /// Backs the car out for revTime seconds; sens starts it.
    platform::Routine rev(float turn, float revSteer, bool lat);

    /// km/h above which a brake zone brakes.
    static constexpr float kBrakeZoneSpeed = 25.0f;
    static constexpr float kBrakeZoneForward = -0.1f;
    static constexpr float kStartForward = 0.5f;

    static void Reflect(platform::Fields<EnemyRacer>& f) {
        using C = EnemyRacer;
        f.property("control", [](const C& d) { return d.control; })
            .field("searching", &C::searching)
            .property("avoid", [](const C& d) { return d.avoid; })
            .field("nPath", &C::nPath)
            .field("path", &C::path)
            .property("started", [](const C& d) { return d.started; })
            .field("collSensorLength", &C::collSensorLength)
            .field("lateralLength", &C::lateralLength)
            .field("sensStart", &C::sensStart)
            .field("lateral", &C::lateral)
            .field("angle", &C::angle)
            .field("exitTime", &C::exitTime)
            .field("revTime", &C::revTime)
            .field("reversing", &C::reversing)
            .field("pathF", &C::pathF)
            .field("currentPath", &C::currentPath)
            .field("brakeDist", &C::brakeDist)
            .field("pathDist", &C::pathDist)
            .field("pathMaxSpeed", &C::pathMaxSpeed)
            .property("normalMaxSpeed", [](const C& d) { return d.normalMaxSpeed; })
            .field("brakezone", &C::brakezone)
            .field("respawnTime", &C::respawnTime)
            .field("steerSensitivity", &C::steerSensitivity);
    }

private:
    platform::GameObject* Waypoint(int index) const;

    platform::Ref<EnemyCarControl> control;
    int avoid = 0;
    bool started = false;
    float normalMaxSpeed = 0.0f;
    platform::WheelFrictionCurve drift;
    /// The throttle the loop last logged, so the log says when it changes.
    bool loggedBraking_ = false;
};
