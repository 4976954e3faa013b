#include "cars/Driving/SkiddingControl.h"

#include "cars/Driving/DestroyTimerSkid.h"
#include "platform/core/World.h"

using namespace platform;

Ref<Transform> SkiddingControl::skidTrailsDetachedParent;

void SkiddingControl::Start() {
    m_WheelCollider = GetComponent<WheelCollider>();
    m_AudioSource = GetComponent<AudioSource>();
    playingAudio_ = false;
    if (!skidTrailsDetachedParent) {
        skidTrailsDetachedParent = &GameObject::Create(kHolderName).transform();
    }
}

void SkiddingControl::EmitTyreSmoke() {
    if (!skidding_) StartCoroutine(StartSkidTrail(), "StartSkidTrail");
}

Routine SkiddingControl::StartSkidTrail() {
    skidding_ = true;
    m_SkidTrail = &Instantiate(SkidTrailPrefab).transform();
    while (!m_SkidTrail) co_await NextFrame();
    m_SkidTrail->SetParent(&transform());
    m_SkidTrail->SetLocalPosition(Vector3(0.0f, -m_WheelCollider->radius, 0.0f));
}

void SkiddingControl::EndSkidTrail() {
    if (!skidding_) return;
    skidding_ = false;
    m_SkidTrail->SetParent(skidTrailsDetachedParent.Get(), true);
    // A trail template with a clean-up of its own keeps it switched off while the trail hangs
    // under the wheel; let go, the trail starts it. The 3.5 s rule holds either way.
    if (DestroyTimerSkid* timer = m_SkidTrail->gameObject().GetComponent<DestroyTimerSkid>())
        timer->SetEnabled(true);
    Destroy(m_SkidTrail->gameObject(), kTrailLifetime);
}

void SkiddingControl::PlayAudio() {
    m_AudioSource->Play();
    playingAudio_ = true;
}

void SkiddingControl::StopAudio() {
    m_AudioSource->Stop();
    playingAudio_ = false;
}

CARCOMBAT_COMPONENT(SkiddingControl);
