#pragma once
// The combat driver of the computer cars, shared by its twins EnemyAI (red, tag "Enemy") and AllyAI
// (blue, tag "Ally"). The twins differ only in the cars they hunt, the tags that count as the
// target in sight, two sensor defaults, the player cars they know and how they pick what to chase;
// everything else is this one body.
//
// Once per physics step the driver writes its vehicle model's forward, turn, handbrake and
// topSpeed in a fixed precedence: the start phase, then the eight obstacle rays, then the chase
// while the target is in sight, else the waypoint loop. A reverse routine backs out of near
// obstacles and a stuck check spins a car that has not moved for a while. The driver touches no
// wheel and no force, except the car's constant force for the start phase and the spin.
//
// Kept on purpose: the side and rear rays start at offsets in world axes; while the car stays
// stuck a new spin routine starts on every step; the start phase counts down only in steps that
// have a target.
//
// Guarded: the loop holds min(nPath, children of "Path") waypoints and every index is bounded by
// that count (no loop: the inputs stay as they are); a target or waypoint straight above or below
// steers straight ahead. Without its vehicle model the driver does nothing; without a constant
// force it drives without the start-phase push and the spin torque.
#include <string>
#include <utility>
#include <vector>

#include "cars/Driving/EnemyCarControl.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Routine.h"
#include "platform/physics/ConstantForce.h"

class CombatDriver : public platform::Component {
public:
    /// The survival manager on the match object outside deathmatch; not read further.
    platform::Ref<platform::Component> RM;
    /// Candidate targets; entries are added, never removed.
    std::vector<platform::Ref<platform::GameObject>> listaNemici;
    /// The target is in line of sight this step (the computer cars' guns fire only then).
    bool enemyF = false;
    /// The current target; empty = none.
    platform::Ref<platform::GameObject> nemico;
    int nemicoCasuale = 0;
    /// The line-of-sight test runs (the stealth power-up clears it).
    bool searching = true;
    /// Seconds left in the start phase; 1 at every enable.
    float exitTime = 1.5f;
    /// Seconds of one reverse.
    float revTime = 1.0f;
    bool reversing = false;
    platform::Ref<platform::ConstantForce> forzaG;
    /// The match object carries a deathmatch manager; read by the computer cars' health.
    bool isDeathMatch = false;
    /// Avoidance hits counted by the obstacle rays this step.
    int avoid = 0;
    /// The start phase is over.
    bool started = true;
    /// Metres: front, angled and rear rays.
    int collSensorLength = 4;
    /// Metres: the two side rays.
    int lateralLength = 2;
    /// y along the car's up axis, z along its forward axis; x only moves the rear ray.
    platform::Vector3 frontSensorPosition{0.0f, 0.2f, 0.0f};
    /// Sideways offset of the front side rays and of the side rays.
    float frontSideSensorPosition = 0.5f;
    /// Degrees of yaw of the two angled rays.
    int sensorAngle = 20;
    /// Layers of the waypoint visibility casts.
    platform::LayerMask layersCollisionePath = 0;
    /// Layers of the line-of-sight cast.
    platform::LayerMask layersCollisioneNemici = 0;
    /// Layers of the obstacle rays.
    platform::LayerMask layersCollisioneOstacoli = 0;
    int nPath = 32;
    /// The waypoints, in loop order, taken at start-up.
    std::vector<platform::Ref<platform::GameObject>> path;
    /// Locked onto the loop and walking it in order; clear: re-select the waypoint every step.
    bool pathF = false;
    int currentPath = 0;
    /// Metres to the waypoint inside which the driver stops accelerating.
    float brakeDist = 10.0f;
    /// Metres at which a waypoint counts as reached.
    float pathDist = 3.0f;
    /// km/h while following the loop.
    float pathMaxSpeed = 30.0f;
    /// Seconds the car may stay inside the no-movement box before it spins.
    float NoMoveTime = 5.0f;
    /// Metres: half-width of the no-movement box.
    float NoMoveSensibility = 0.5f;
    int tentativoSblocco = 0;

    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;

    /// The eight obstacle rays and the avoidance decision (cars/AI/ObstacleSensors.h).
    void sens();
    /// The waypoint loop.
    void followPath();
    /// The stuck check.
    void CheckPosition();
    /// Backs the car out for revTime seconds; sens starts it.
    platform::Routine rev(float turn, float revSteer, bool lat);
    /// Spins the car about its up axis for 3 s.
    platform::Routine Sbloccati();

    /// A target or waypoint this far behind (metres) is approached in reverse.
    static constexpr float kBehindDistance = 5.0f;
    /// Path-following speeds (km/h) between these brake near the waypoint.
    static constexpr float kBrakeBandLow = 40.0f;
    static constexpr float kBrakeBandHigh = 100.0f;
    static constexpr float kSpinTorque = 5000.0f;
    static constexpr float kSpinSeconds = 3.0f;
    static constexpr float kStartPushDown = -5000.0f;

protected:
    /// What tells the twins apart beyond their fields.
    struct Side {
        /// The tag of the computer cars this side hunts.
        const char* candidateTag;
        /// The tags of a line cast's first collider that put the target in sight.
        std::vector<std::string> sightTags;
    };
    explicit CombatDriver(Side side) : side_(std::move(side)) {}

    /// Start-up step 2: the player cars this twin knows.
    virtual void TakePlayers() {}
    /// The candidates a twin adds after the computer cars at start-up.
    virtual void AppendPlayers() {}
    /// What a twin does at the end of its start-up beyond the shared steps.
    virtual void StartUpExtras() {}
    /// The chase of the target in sight.
    virtual void Chase() = 0;

    /// Steers at the target's ground point: full ahead, or full reverse with opposite steering
    /// when it lies kBehindDistance or more behind. Nothing happens without a target.
    void DriveToward(const platform::Ref<platform::GameObject>& target);
    /// Appends each active object with this tag that is not yet a candidate and not named
    /// "Carrozzeria" (a car's body carries the car's tag too).
    void AppendCandidates(const char* tag);
    void AppendCandidate(const platform::Ref<platform::GameObject>& car);
    /// The constant force off, without torque.
    void StopSpin();

    template <class T>
    static void ReflectHead(platform::Fields<T>& f) {
        f.property("control", [](const T& d) { return d.control; }).field("RM", &T::RM);
    }
    template <class T>
    static void ReflectTarget(platform::Fields<T>& f) {
        f.field("listaNemici", &T::listaNemici)
            .field("enemyF", &T::enemyF)
            .field("nemico", &T::nemico)
            .field("nemicoCasuale", &T::nemicoCasuale)
            .field("searching", &T::searching)
            .field("exitTime", &T::exitTime)
            .field("revTime", &T::revTime)
            .field("reversing", &T::reversing);
    }
    template <class T>
    static void ReflectTail(platform::Fields<T>& f) {
        f.field("avoid", &T::avoid)
            .field("started", &T::started)
            .field("collSensorLength", &T::collSensorLength)
            .field("lateralLength", &T::lateralLength)
            .field("frontSensorPosition", &T::frontSensorPosition)
            .field("frontSideSensorPosition", &T::frontSideSensorPosition)
            .field("sensorAngle", &T::sensorAngle)
            .field("layersCollisionePath", &T::layersCollisionePath)
            .field("layersCollisioneNemici", &T::layersCollisioneNemici)
            .field("layersCollisioneOstacoli", &T::layersCollisioneOstacoli)
            .field("nPath", &T::nPath)
            .field("path", &T::path)
            .field("pathF", &T::pathF)
            .field("currentPath", &T::currentPath)
            .field("brakeDist", &T::brakeDist)
            .field("pathDist", &T::pathDist)
            .field("pathMaxSpeed", &T::pathMaxSpeed)
            .property("normalMaxSpeed", [](const T& d) { return d.normalMaxSpeed; })
            .field("NoMoveTime", &T::NoMoveTime)
            .property("NoMoveCountDown", [](const T& d) { return d.NoMoveCountDown; })
            .field("NoMoveSensibility", &T::NoMoveSensibility)
            .property("lastPosition", [](const T& d) { return d.lastPosition; })
            .field("tentativoSblocco", &T::tentativoSblocco);
    }

private:
    /// Runs when the driver starts and every time it is enabled.
    void StartUp();
    /// The waypoint the loop is driving to, or null.
    platform::GameObject* Waypoint(int index) const;
    bool InSight(const std::string& tag) const;

    platform::Ref<EnemyCarControl> control;
    /// km/h while chasing: the vehicle model's topSpeed at start-up.
    float normalMaxSpeed = 0.0f;
    /// Seconds left before the spin.
    float NoMoveCountDown = 0.0f;
    /// Where the no-movement box was last centred.
    platform::Vector3 lastPosition{0.0f};

    Side side_;
};
