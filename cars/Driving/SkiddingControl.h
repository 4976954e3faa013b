#pragma once
// One wheel's skid effects: a trail that hangs under the wheel while it slips and then stays on
// the ground for 3.5 s, and the wheel's skid sound. The car's controller decides when a wheel
// skids (and that a car plays at most one skid sound); this component only starts and ends them.
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/WheelCollider.h"

class SkiddingControl : public platform::Component {
public:
    platform::TemplateRef SkidTrailPrefab;
    /// Holds the trails that were left behind, shared by every wheel. It goes with the scene and
    /// is made again by the next wheel that starts.
    static platform::Ref<platform::Transform> skidTrailsDetachedParent;
    platform::Ref<platform::AudioSource> m_AudioSource;
    platform::Ref<platform::Transform> m_SkidTrail;
    platform::Ref<platform::WheelCollider> m_WheelCollider;

    /// A trail of this wheel exists and hangs under the wheel.
    bool skidding() const { return skidding_; }
    /// This wheel's skid sound is playing.
    bool PlayingAudio() const { return playingAudio_; }

    void Start() override;
    /// Starts a trail when the wheel has none (no particles).
    void EmitTyreSmoke();
    /// Leaves the trail on the ground, under the shared holder, for 3.5 s.
    void EndSkidTrail();
    void PlayAudio();
    void StopAudio();
    platform::Routine StartSkidTrail();

    static constexpr float kTrailLifetime = 3.5f;
    static constexpr const char* kHolderName = "Skid Trails - Detached";

    static void Reflect(platform::Fields<SkiddingControl>& f) {
        f.field("SkidTrailPrefab", &SkiddingControl::SkidTrailPrefab)
            .property("skidding", [](const SkiddingControl& s) { return s.skidding(); })
            .property("PlayingAudio", [](const SkiddingControl& s) { return s.PlayingAudio(); })
            .field("m_AudioSource", &SkiddingControl::m_AudioSource)
            .field("m_SkidTrail", &SkiddingControl::m_SkidTrail)
            .field("m_WheelCollider", &SkiddingControl::m_WheelCollider)
            .method("EmitTyreSmoke", &SkiddingControl::EmitTyreSmoke)
            .method("EndSkidTrail", &SkiddingControl::EndSkidTrail)
            .method("StartSkidTrail", &SkiddingControl::StartSkidTrail);
    }

private:
    bool skidding_ = false;
    bool playingAudio_ = false;
};
