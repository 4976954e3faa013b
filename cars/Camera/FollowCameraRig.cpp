/*
 * Eases a camera rig toward a car's position and heading. Awake takes the camera and pivot, Start
 * finds the target and its rigidbody, and the update callbacks then go through Tick, which lets
 * only the chosen moment reach FollowTarget. Turn amount, last flat angle and roll direction carry
 * over between steps, so each step builds on the one before.
 */
#include "cars/Camera/FollowCameraRig.h"

#include <cmath>
#include <limits>

#include "platform/core/Time.h"
#include "platform/render/Camera.h"

using namespace platform;

void FollowCameraRig::Awake() {
    if (Camera* cam = GetComponentInChildren<Camera>(true)) {
        m_Cam = &cam->transform();
        m_Pivot = cam->transform().parent();
    }
}

void FollowCameraRig::Start() {
    if (m_AutoTargetPlayer) FindAndTargetPlayer();
    if (m_Target) targetRigidbody = m_Target->gameObject().GetComponent<Rigidbody>();
}

void FollowCameraRig::FindAndTargetPlayer() {
    if (GameObject* target = GameObject::FindWithTag(playersTAG)) SetTarget(&target->transform());
}

void FollowCameraRig::Tick(UpdateType moment) {
    // The target check comes before the moment test, so a missing car is looked for in every
    // callback, even one that does not move the rig.
    if (m_AutoTargetPlayer && (!m_Target || !m_Target->gameObject().activeInHierarchy()))
        FindAndTargetPlayer();
    if (m_UpdateType == moment) FollowTarget(Time::deltaTime());
}

void FollowCameraRig::FollowTarget(float deltaTime) {
    if (!(deltaTime > 0.0f) || !m_Target) return;
    Transform& target = *m_Target;
    Vector3 targetForward = target.forward();
    Vector3 targetUp = target.up();

    if (m_FollowVelocity) {
        targetUp = math::kUp;
        // The heading of the car's motion rather than of its nose, once it moves fast enough.
        if (targetRigidbody) {
            const Vector3 velocity = targetRigidbody->velocity();
            if (math::Length(velocity) > m_TargetVelocityLowerLimit) {
                targetForward =
                    math::Length(velocity) > 0.00001f ? velocity / math::Length(velocity) : Vector3(0.0f);
            }
        }
        m_CurrentTurnAmount = math::SmoothDamp(m_CurrentTurnAmount, 1.0f, m_TurnSpeedVelocityChange,
                                               m_SmoothTurnTime, Time::deltaTime());
    } else {
        const float currentFlatAngle = std::atan2(targetForward.x, targetForward.z) * math::kRad2Deg;
        if (m_SpinTurnLimit > 0.0f) {
            const float targetSpinSpeed =
                std::fabs(math::DeltaAngle(m_LastFlatAngle, currentFlatAngle)) / deltaTime;
            // With a limit of 90, the wanted amount is 1 at 67.5 degrees per second, 0.5 at 78.75
            // and 0 at 90.
            const float desiredTurnAmount =
                math::InverseLerp(m_SpinTurnLimit, m_SpinTurnLimit * 0.75f, targetSpinSpeed);
            // A smoothing time of 0.1 lets go of a spinning car quickly; 1 takes up the turn again
            // slowly.
            const float turnReactSpeed = m_CurrentTurnAmount > desiredTurnAmount ? 0.1f : 1.0f;
            m_CurrentTurnAmount =
                math::SmoothDamp(m_CurrentTurnAmount, desiredTurnAmount, m_TurnSpeedVelocityChange,
                                 turnReactSpeed, Time::deltaTime());
        } else {
            m_CurrentTurnAmount = 1.0f;
        }
        // Stored only after the spin speed was measured against the previous step's angle.
        m_LastFlatAngle = currentFlatAngle;
    }

    // Covers a share of the remaining gap: a 0.02 s step at speed 3 closes 6 percent.
    transform().SetPosition(math::Lerp(transform().position(), target.position(), deltaTime * m_MoveSpeed));

    if (!m_FollowTilt) {
        targetForward.y = 0.0f;
        // True only for a zero vector, left when a vertical heading is flattened; it gives no
        // direction to look along, so the rig keeps its own.
        if (glm::dot(targetForward, targetForward) < std::numeric_limits<float>::denorm_min()) {
            targetForward = transform().forward();
        }
    }
    const Quaternion rollRotation = math::LookRotation(targetForward, m_RollUp);
    // Updated after its use above, so the new roll direction takes effect in the next step.
    m_RollUp = m_RollSpeed > 0.0f ? math::Slerp(m_RollUp, targetUp, m_RollSpeed * deltaTime) : math::kUp;
    transform().SetRotation(math::Slerp(transform().rotation(), rollRotation,
                                        math::Clamp01(m_TurnSpeed * m_CurrentTurnAmount * deltaTime)));
}

CARCOMBAT_COMPONENT(FollowCameraRig);
