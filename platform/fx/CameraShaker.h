#pragma once
// Camera shake: one-shot jitters of an object's local pose (a camera's), faded in and out.
//
// Design decisions:
// - A CameraShaker component on the shaken object holds its running shakes; the world's
//   CameraShakeSystem applies their summed offset to the object's local position and rotation in
//   LateFrame, after every game callback, and takes it off again at the start of the next frame.
//   Game code (a follow rig, a look-at) therefore always reads and writes the object's own pose;
//   only drawing sees the shaken one. When nothing moved the object in between, the rest pose comes
//   back exactly; when something did, only the offset is taken off, so that motion is kept.
// - A shake has a magnitude (offset scale: positionInfluence metres and rotationInfluence degrees
//   per unit), a roughness (how fast it jitters: kSwingsPerRoughness noise points per second per
//   unit), a fade-in time (the strength rises linearly from 0 to 1) and a fade-out time (it then
//   falls back to 0). It ends after fade-in + fade-out seconds; shakes running together add up.
// - The jitter is smooth value noise whose seeds come from the world's random generator when the
//   shake starts, so a seeded run shakes the same way every time.
// - Shakes run in scaled time: a paused game holds the camera where the shake had it. Switching
//   the component off (or its object) ends its shakes and puts the object back at rest; a shake
//   asked of a shaker that is off is dropped.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

class CameraShaker : public Component {
public:
    static constexpr float kSwingsPerRoughness = 2.5f;

    /// Metres of position offset per unit of magnitude, per local axis.
    Vector3 positionInfluence{0.1f, 0.1f, 0.1f};
    /// Degrees of rotation offset per unit of magnitude, about each local axis.
    Vector3 rotationInfluence{1.0f, 1.0f, 1.0f};

    /// The object's shaker, added when it has none.
    static CameraShaker& On(GameObject& object);

    /// Starts a one-shot shake. Negative values count as 0.
    void ShakeOnce(float magnitude, float roughness, float fadeInTime, float fadeOutTime);
    /// Ends every shake now and puts the object back at rest.
    void StopAll();
    bool IsShaking() const { return !shakes_.empty(); }
    std::size_t ShakeCount() const { return shakes_.size(); }

    void Awake() override;
    void OnDisable() override;

    static void Reflect(Fields<CameraShaker>& f) {
        f.field("positionInfluence", &CameraShaker::positionInfluence)
            .field("rotationInfluence", &CameraShaker::rotationInfluence)
            .property("shaking", [](const CameraShaker& s) { return s.IsShaking(); });
    }

private:
    friend class CameraShakeSystem;
    struct Shake {
        float magnitude = 0.0f;
        float roughness = 0.0f;
        float fadeIn = 0.0f;
        float fadeOut = 0.0f;
        float elapsed = 0.0f;
        double phase = 0.0;
        std::uint32_t seeds[6] = {0, 0, 0, 0, 0, 0};
    };

    /// Advances the shakes by dt and puts their summed offset on the object.
    void Apply(float dt);
    /// Takes the offset put on by Apply off again.
    void Remove();

    std::vector<Shake> shakes_;
    bool applied_ = false;
    Vector3 restPosition_{0.0f};
    Quaternion restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 shakenPosition_{0.0f};
    Quaternion shakenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    Vector3 positionOffset_{0.0f};
    Quaternion rotationOffset_{1.0f, 0.0f, 0.0f, 0.0f};
};

/// Drives the shakers of one world; made when the first shaker wakes.
class CameraShakeSystem : public WorldSystem {
public:
    void FrameBegin() override;
    void LateFrame() override;
    void Register(CameraShaker& shaker);

private:
    std::vector<Ref<CameraShaker>> shakers_;
};

}  // namespace platform
