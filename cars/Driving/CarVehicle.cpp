/*
 * Turns the driving inputs into steer angles, torques and friction on the wheel colliders, and
 * turns what the colliders report into skid effects and visible wheel poses. TakeWheels must run
 * before the other physics steps, which reach the wheels through the lists it fills. Within a step
 * MeasureSpeed belongs before Drive and Brake, which would otherwise judge by the previous step's
 * speeds.
 */
#include "cars/Driving/CarVehicle.h"

#include <cmath>

using namespace platform;

bool CarVehicle::AnySkidSoundPlaying() const {
    for (const auto& effect : m_WheelEffects) {
        if (effect && effect->PlayingAudio()) return true;
    }
    return false;
}

// Each wheel adds one effect entry, so both lists share an index; clearing first keeps a repeated
// call from shifting that match.
void CarVehicle::TakeWheels() {
    m_WheelColliders = {coll_FL, coll_FR, coll_RL, coll_RR};
    m_WheelEffects.clear();
    for (const auto& wheel : m_WheelColliders)
        m_WheelEffects.emplace_back(wheel->GetComponent<SkiddingControl>());
}

void CarVehicle::Steer(float angle) {
    m_WheelColliders.at(0)->steerAngle = angle;
    m_WheelColliders.at(1)->steerAngle = angle;
}

void CarVehicle::MeasureSpeed() {
    const WheelCollider& frontLeft = *m_WheelColliders.at(0);
    // 6.0 rather than 2 pi: the value only serves for its sign.
    wheelSpeed = frontLeft.radius * 6.0f * frontLeft.rpm() * 60.0f / 1000.0f;
    // Metres per second to km/h: 20 m/s gives 72, and with a topSpeed of 200 Rev becomes 0.36.
    carspeed = math::Length(rb->velocity()) * 3.6f;
    Rev = carspeed / topSpeed;
}

void CarVehicle::Drive(float torquePerWheel) {
    // Zero is written, not skipped, because a collider keeps its last torque.
    const float torque = topSpeed > carspeed ? torquePerWheel : 0.0f;
    for (int i = 0; i < 4; ++i) m_WheelColliders.at(static_cast<std::size_t>(i))->motorTorque = torque;
}

void CarVehicle::Brake(float freeStiffness) {
    // The cast drops the fraction, so below 1 km/h the car counts as standing and reverse input no
    // longer brakes.
    if (forward < 0.0f && wheelSpeed >= 0.0f && static_cast<int>(carspeed) != 0) {
        // Reverse input while still rolling forward: the foot brake, on every wheel.
        for (int i = 0; i < 4; ++i) {
            // The input is negative here, so the minus makes the torque positive: -0.5 with 2220
            // gives 1110.
            m_WheelColliders.at(static_cast<std::size_t>(i))->brakeTorque = -forward * MaxBrakeTorque;
        }
        // Leaves before the handbrake part, so rear friction stays as an earlier step set it.
        return;
    }
    WheelCollider& rearLeft = *m_WheelColliders.at(2);
    WheelCollider& rearRight = *m_WheelColliders.at(3);
    rearLeft.brakeTorque = MaxBrakeTorque * handbrake * 10.0f;
    rearRight.brakeTorque = MaxBrakeTorque * handbrake * 10.0f;
    // Copies the whole curve so that only its stiffness changes, then gives both rear wheels the
    // same grip.
    drift = rearRight.sidewaysFriction;
    drift.stiffness = handbrake == 0.0f ? freeStiffness : driftFriction;
    rearLeft.sidewaysFriction = drift;
    rearRight.sidewaysFriction = drift;
    // Releases the front wheels from an earlier foot brake, whose torque would otherwise stay on.
    m_WheelColliders.at(0)->brakeTorque = 0.0f;
    m_WheelColliders.at(1)->brakeTorque = 0.0f;
}

void CarVehicle::CheckForWheelSpin() {
    // One reading serves the four wheels in turn: a wheel in the air leaves it as the wheel before
    // it left it.
    float slip = WheelHit{}.sidewaysSlip;
    std::array<float, 4> slips{};
    for (std::size_t i = 0; i < 4; ++i) {
        if (const WheelHit* hit = m_WheelColliders.at(i)->groundHit()) slip = hit->sidewaysSlip;
        slips[i] = slip;
    }
    UpdateSkidEffects(slips);
}

void CarVehicle::UpdateSkidEffects(const std::array<float, 4>& sidewaysSlips) {
    for (std::size_t i = 0; i < 4; ++i) {
        SkiddingControl& effect = *m_WheelEffects.at(i);
        if (std::fabs(sidewaysSlips[i]) >= m_SlipLimit) {
            effect.EmitTyreSmoke();
            // Asked again for each wheel, so the first slipping wheel takes the sound and later
            // ones find it taken.
            if (!AnySkidSoundPlaying()) {
                effect.m_AudioSource->SetEnabled(true);
                effect.PlayAudio();
            }
            continue;
        }
        // Once this sound stops, a slipping wheel later in the loop can take over in the same
        // pass, an earlier one in the next step.
        if (effect.PlayingAudio()) {
            effect.StopAudio();
            effect.m_AudioSource->SetEnabled(false);
        }
        effect.EndSkidTrail();
    }
}

void CarVehicle::UpdateWheelPoses() {
    const Ref<WheelCollider>* colliders[4] = {&coll_FL, &coll_FR, &coll_RL, &coll_RR};
    const Ref<GameObject>* wheels[4] = {&FL, &FR, &RL, &RR};
    for (int i = 0; i < 4; ++i) {
        Vector3 position{0.0f};
        Quaternion rotation = math::kIdentity;
        (*colliders[i])->GetWorldPose(position, rotation);
        (*wheels[i])->transform().SetPositionAndRotation(position, rotation);
    }
}
