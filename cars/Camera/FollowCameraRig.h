#pragma once
// The follow-camera rig: an object that chases a car by its tag, with the main camera as a child
// of its pivot child. It is built in three layers, kept here as one class: finding and keeping
// the target (re-found by tag whenever it is missing or inactive, so a car switched off between
// deathmatch lives is picked up again as soon as it is back), the camera and its pivot, and the
// auto-follow step that moves and turns the rig toward the target.
//
// The rig moves in the physics step, after each frame or only on ManualUpdate, as m_UpdateType
// says. While the car spins faster than m_SpinTurnLimit degrees per second the rig stops turning
// with it, so a spin-out does not whip the camera round.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

class FollowCameraRig : public platform::Component {
public:
    enum class UpdateType { FixedUpdate = 0, LateUpdate = 1, ManualUpdate = 2 };

    // Target following.
    platform::Ref<platform::Transform> m_Target;
    std::string playersTAG = "Player";
    bool m_AutoTargetPlayer = true;
    UpdateType m_UpdateType = UpdateType::FixedUpdate;
    platform::Ref<platform::Rigidbody> targetRigidbody;
    // Camera and pivot.
    platform::Ref<platform::Transform> m_Cam;
    platform::Ref<platform::Transform> m_Pivot;
    platform::Vector3 m_LastTargetPosition{0.0f};
    // Auto-follow.
    float m_MoveSpeed = 3.0f;
    float m_TurnSpeed = 1.0f;
    float m_RollSpeed = 0.2f;
    bool m_FollowVelocity = false;
    bool m_FollowTilt = true;
    float m_SpinTurnLimit = 90.0f;
    float m_TargetVelocityLowerLimit = 4.0f;
    float m_SmoothTurnTime = 0.2f;
    float m_LastFlatAngle = 0.0f;
    float m_CurrentTurnAmount = 0.0f;
    float m_TurnSpeedVelocityChange = 0.0f;
    platform::Vector3 m_RollUp{0.0f, 1.0f, 0.0f};

    void Awake() override;
    void Start() override;
    void FixedUpdate() override { Tick(UpdateType::FixedUpdate); }
    void LateUpdate() override { Tick(UpdateType::LateUpdate); }
    /// The rig's step for m_UpdateType 2 (ManualUpdate), called by whoever drives it.
    void ManualUpdate() { Tick(UpdateType::ManualUpdate); }

    void SetTarget(platform::Transform* newTransform) { m_Target = newTransform; }
    /// One step of the rig toward the target; does nothing for dt <= 0 or without a target.
    void FollowTarget(float deltaTime);

    static void Reflect(platform::Fields<FollowCameraRig>& f) {
        using R = FollowCameraRig;
        f.field("m_Target", &R::m_Target)
            .field("playersTAG", &R::playersTAG)
            .field("m_AutoTargetPlayer", &R::m_AutoTargetPlayer)
            .field("m_UpdateType", &R::m_UpdateType)
            .field("targetRigidbody", &R::targetRigidbody)
            .field("m_Cam", &R::m_Cam)
            .field("m_Pivot", &R::m_Pivot)
            .field("m_LastTargetPosition", &R::m_LastTargetPosition)
            .field("m_MoveSpeed", &R::m_MoveSpeed)
            .field("m_TurnSpeed", &R::m_TurnSpeed)
            .field("m_RollSpeed", &R::m_RollSpeed)
            .field("m_FollowVelocity", &R::m_FollowVelocity)
            .field("m_FollowTilt", &R::m_FollowTilt)
            .field("m_SpinTurnLimit", &R::m_SpinTurnLimit)
            .field("m_TargetVelocityLowerLimit", &R::m_TargetVelocityLowerLimit)
            .field("m_SmoothTurnTime", &R::m_SmoothTurnTime)
            .field("m_LastFlatAngle", &R::m_LastFlatAngle)
            .field("m_CurrentTurnAmount", &R::m_CurrentTurnAmount)
            .field("m_TurnSpeedVelocityChange", &R::m_TurnSpeedVelocityChange)
            .field("m_RollUp", &R::m_RollUp)
            .method("ManualUpdate", &R::ManualUpdate);
    }

private:
    void FindAndTargetPlayer();
    void Tick(UpdateType moment);
};
