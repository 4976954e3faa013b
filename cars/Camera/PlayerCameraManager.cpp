/*
 * Chooses one action per frame by priority: horizontal orbit, vertical orbit, rear view, front
 * view and last the follow view. Start fills the camera references by tag, and the views are
 * switched by enabling one camera and disabling the other two. The busy flag carries the front
 * view over frames without input, and an orbit or the rear view clears it.
 */
#include "cars/Camera/PlayerCameraManager.h"

#include "cars/Camera/FollowCameraRig.h"
#include "common/Names.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"

using namespace platform;

namespace {

// The right stick turns the view by this many degrees per frame at full deflection.
constexpr float kOrbitRate = 3.0f;

// Turns a missing component into an exception naming the object, so callers can use the returned
// reference without a check.
template <class T>
T& Part(const Ref<GameObject>& object, const char* what) {
    T* part = object->GetComponent<T>();
    if (part == nullptr) throw MissingReferenceError(object->Describe() + " has no " + what);
    return *part;
}
Camera& CameraOf(const Ref<GameObject>& object) {
    return Part<Camera>(object, "Camera");
}
AudioListener& ListenerOf(const Ref<GameObject>& object) {
    return Part<AudioListener>(object, "AudioListener");
}
FollowCameraRig& RigOf(const Ref<GameObject>& object) {
    return Part<FollowCameraRig>(object, "FollowCameraRig");
}

void SetRigSpeeds(FollowCameraRig& rig, float turn, float move, float roll) {
    rig.m_TurnSpeed = turn;
    rig.m_MoveSpeed = move;
    rig.m_RollSpeed = roll;
}

}  // namespace

// The suffix selects the player's pad: "R" is read as "R" for player one and as "R j2" for player
// two.
float PlayerCameraManager::Axis(const char* name) const {
    return Input::GetAxis(std::string(name) + names_.axisSuffix);
}

void PlayerCameraManager::Start() {
    cameraRear = GameObject::FindWithTag(names_.rearTag);
    cameraFront = GameObject::FindWithTag(names_.frontTag);
    mainCamera = GameObject::FindWithTag(names_.mainTag);
    pivotCamera = GameObject::FindWithTag(names_.pivotTag);
    speed = 3.0f;
    // Player one's scenes may have no front camera; player two's always have one.
    if (names_.playerTwo || cameraFront) ListenerOf(cameraFront).SetEnabled(false);
}

void PlayerCameraManager::Update() {
    // Without a pivot or front camera the whole update is skipped, the orbit included.
    if (!pivotCamera || !cameraFront) return;
    const float orbitX = Axis("Axis 4");
    if (orbitX != 0.0f) {
        // Dropping the latch lets the last branch bring the follow view back once the stick reads
        // zero.
        busy = false;
        // Within this class only the rear and follow branches set the turn speed back to 7.
        RigOf(pivotCamera).m_TurnSpeed = 0.0f;
        // Half deflection, 0.5, turns the view by 1.5 degrees in this frame.
        yRot = orbitX * kOrbitRate;
        transform().Rotate(Vector3(0.0f, yRot, 0.0f));
        return;
    }
    // Reached only when the horizontal axis reads exactly zero, so a diagonal stick orbits
    // horizontally alone.
    const float orbitY = Axis("Axis 5");
    if (orbitY != 0.0f) {
        busy = false;
        RigOf(pivotCamera).m_TurnSpeed = 0.0f;
        xRot = orbitY * kOrbitRate;
        transform().Rotate(Vector3(xRot, 0.0f, 0.0f));
        return;
    }
    const float rear = Axis("R");
    const float front = Axis("L");
    // Each view needs the other axis at exactly 0; with both at -1 neither branch matches and busy
    // decides below.
    if (rear == -1.0f && front == 0.0f) {
        busy = false;
        SetRigSpeeds(RigOf(pivotCamera), 7.0f, 7.0f, 7.0f);
        CameraOf(cameraRear).SetEnabled(true);
        CameraOf(cameraFront).SetEnabled(false);
        CameraOf(mainCamera).SetEnabled(false);
        return;
    }
    if (front == -1.0f && rear == 0.0f) {
        busy = true;
        FrontView();
        return;
    }
    // Keeps the front view after its axis is released; without this return the next frame would
    // restore the follow view.
    if (busy) return;
    CameraOf(cameraRear).SetEnabled(false);
    CameraOf(cameraFront).SetEnabled(false);
    CameraOf(mainCamera).SetEnabled(true);
    ListenerOf(cameraFront).SetEnabled(false);
    ListenerOf(mainCamera).SetEnabled(true);
    SetRigSpeeds(RigOf(pivotCamera), 7.0f, 7.0f, 3.0f);
}

// The rect changes only while the other player's object is found; otherwise the camera keeps the
// rect it had.
void PlayerCameraManager::FrontView() {
    Camera& frontCamera = CameraOf(cameraFront);
    frontCamera.SetEnabled(true);
    CameraOf(cameraRear).SetEnabled(false);
    CameraOf(mainCamera).SetEnabled(false);
    if (!names_.playerTwo) {
        // With a second player on screen the front view keeps to the upper half.
        if (GameObject::FindWithTag(names::kPlayer2) != nullptr)
            frontCamera.rect = Vector4(0.0f, 0.5f, 1.0f, 1.0f);
        ListenerOf(mainCamera).SetEnabled(false);
        ListenerOf(cameraFront).SetEnabled(true);
    } else {
        // The opposite offset, -0.5 instead of 0.5, gives player two the other half of the screen.
        if (GameObject::FindWithTag(names::kPlayer) != nullptr)
            frontCamera.rect = Vector4(0.0f, -0.5f, 1.0f, 1.0f);
        ListenerOf(cameraFront).SetEnabled(true);
    }
}
