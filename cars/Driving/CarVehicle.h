#pragma once
// The vehicle model every car shares: four wheel colliders under a rigid body, driven once per
// physics step from four numbers (forward, turn, handbrake, top speed). The player cars and the
// computer cars differ only in a few rules (the steering limit above 50 km/h, the motor cut while
// steering, the rear grip without the handbrake); each controller states its rules and calls the
// steps here in its own order.
//
// The model writes the wheels and never clamps its inputs: a steering value beyond +-1 steers past
// maxSteerAngle, and values stay as written until written again. A step that meets a missing wheel
// or body ends at that point (the next physics step tries again).
#include <array>
#include <vector>

#include "cars/Driving/SkiddingControl.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/WheelCollider.h"

class CarVehicle : public platform::Component {
public:
    platform::Ref<platform::WheelCollider> coll_FL;
    platform::Ref<platform::WheelCollider> coll_FR;
    platform::Ref<platform::WheelCollider> coll_RL;
    platform::Ref<platform::WheelCollider> coll_RR;
    platform::Ref<platform::GameObject> FL;
    platform::Ref<platform::GameObject> FR;
    platform::Ref<platform::GameObject> RL;
    platform::Ref<platform::GameObject> RR;
    /// FL, FR, RL, RR, filled at start.
    std::vector<platform::Ref<platform::WheelCollider>> m_WheelColliders;
    /// The SkiddingControl of each wheel collider, same order.
    std::vector<platform::Ref<SkiddingControl>> m_WheelEffects;
    float m_SlipLimit = 0.8f;
    float maxVolume = 0.5f;
    float currentFriction = 0.0f;
    /// km/h; no motor torque at or above it.
    float topSpeed = 200.0f;
    float maxTorque = 200.0f;
    /// Degrees at full turn.
    float maxSteerAngle = 45.0f;
    float MaxBrakeTorque = 2220.0f;
    /// Rear sideways stiffness while the handbrake is held.
    float driftFriction = 0.35f;
    /// Centre of mass in the body's local space.
    platform::Vector3 com{0.0f};
    float forward = 0.0f;
    float turn = 0.0f;
    float handbrake = 0.0f;
    /// Working copy of the rear wheels' sideways friction.
    platform::WheelFrictionCurve drift;
    /// Front-left wheel speed; only its sign is used.
    float wheelSpeed = 0.0f;
    /// km/h, measured in the physics step.
    float carspeed = 0.0f;
    platform::Ref<platform::Rigidbody> rb;
    float Rev = 0.0f;

    /// True while any wheel of the car plays its skid sound.
    bool AnySkidSoundPlaying() const;
    /// The skid rules for this step's sideways slips (FL, FR, RL, RR), in that order: a wheel at or
    /// above m_SlipLimit starts its trail and, while no wheel of the car sounds, takes the skid
    /// sound; a wheel below it stops its sound and leaves its trail on the ground.
    void UpdateSkidEffects(const std::array<float, 4>& sidewaysSlips);

    /// Speed above which player cars steer by a fixed 50 degrees.
    static constexpr float kFastSteerSpeed = 50.0f;
    static constexpr float kFastSteerAngle = 50.0f;

protected:
    /// The wheel colliders and their skid effects, in the order FL, FR, RL, RR.
    void TakeWheels();
    /// Both front steer angles.
    void Steer(float angle);
    /// wheelSpeed from the front-left wheel, then carspeed and Rev from the body.
    void MeasureSpeed();
    /// Motor torque on all four wheels below topSpeed, none at or above it.
    void Drive(float torquePerWheel);
    /// The foot brake on all four wheels while reversing into forward motion; otherwise the
    /// handbrake on the rear wheels and their grip: freeStiffness without the handbrake,
    /// driftFriction with it.
    void Brake(float freeStiffness);
    /// Skid trails and the one skid sound from each wheel's sideways slip.
    void CheckForWheelSpin();
    /// The visible wheels follow the colliders' poses.
    void UpdateWheelPoses();
};

template <class C>
void ReflectCarVehicleWheels(platform::Fields<C>& f) {
    f.field("coll_FL", &C::coll_FL)
        .field("coll_FR", &C::coll_FR)
        .field("coll_RL", &C::coll_RL)
        .field("coll_RR", &C::coll_RR)
        .field("FL", &C::FL)
        .field("FR", &C::FR)
        .field("RL", &C::RL)
        .field("RR", &C::RR);
}

/// m_WheelColliders through driftFriction, the part of the field list every car has in one run.
template <class C>
void ReflectCarVehicleTuning(platform::Fields<C>& f) {
    f.field("m_WheelColliders", &C::m_WheelColliders)
        .field("m_WheelEffects", &C::m_WheelEffects)
        .field("m_SlipLimit", &C::m_SlipLimit)
        .field("maxVolume", &C::maxVolume)
        .field("currentFriction", &C::currentFriction)
        .field("topSpeed", &C::topSpeed)
        .field("maxTorque", &C::maxTorque)
        .field("maxSteerAngle", &C::maxSteerAngle)
        .field("MaxBrakeTorque", &C::MaxBrakeTorque)
        .field("driftFriction", &C::driftFriction);
}
