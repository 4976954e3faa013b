/*
 * Plays clips as voices: one main voice started by Play and a list of one-shots laid over it.
 * Enabling a source registers it with the world's AudioSystem, and disabling or destroying it
 * takes it out again. In between, the system calls Advance with a number of output frames; Advance
 * works out each voice's step and hands it to Run, which moves the position, adds sound if there
 * is a buffer, and reports the end so the voice is dropped. The listener's pause and volume live
 * in the current world's system.
 */
#include "platform/audio/AudioSource.h"

#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

CARCOMBAT_COMPONENT(AudioSource);
CARCOMBAT_COMPONENT(AudioListener);

namespace {

/// Moves one voice on, mixing it when a buffer is given; false once it has ended.
bool Run(AudioSource::Voice& v, int frames, double step, float* stereo, float gainL, float gainR) {
    // An empty clip ends at once, which also keeps the fmod and the indexing below from working on
    // zero samples.
    if (!v.clip || v.clip->samples.empty()) return false;
    const std::vector<float>& s = v.clip->samples;
    const double n = static_cast<double>(s.size());
    // A voice with no buffer or no gain skips the mixing but still moves on by the same amount, so
    // a muted source keeps its time.
    if (stereo != nullptr && (gainL > 0.0f || gainR > 0.0f)) {
        for (int i = 0; i < frames; ++i) {
            // One step can pass the end by several samples: with n = 100, 99.5 plus a step of 3 is
            // 102.5, which wraps to 2.5 and keeps its fraction.
            if (v.position >= n) {
                if (!v.looping) return false;
                v.position = std::fmod(v.position, n);
            }
            const auto i0 = static_cast<std::size_t>(v.position);
            // The last sample blends into the first when looping, and otherwise into itself, so
            // the read stays in range.
            const std::size_t i1 = i0 + 1 < s.size() ? i0 + 1 : (v.looping ? 0 : i0);
            const float frac = static_cast<float>(v.position - static_cast<double>(i0));
            const float sample = (s[i0] + (s[i1] - s[i0]) * frac) * v.volumeScale;
            stereo[2 * i] += sample * gainL;
            stereo[2 * i + 1] += sample * gainR;
            v.position += step;
        }
    } else {
        v.position += step * frames;
    }
    // The last step may have crossed the end, so the voice finishes in this call, not the next.
    if (v.position >= n) {
        if (!v.looping) return false;
        v.position = std::fmod(v.position, n);
    }
    return true;
}

}  // namespace

void AudioSource::Play() {
    if (!isActiveAndEnabled()) {
        LogOnce(LogLevel::Warning, "audio-play-off|" + gameObject().Path(),
                "cannot play a switched-off audio source on " + gameObject().Path());
        return;
    }
    if (!clip) return;
    // The voice holds its own clip reference, so assigning another clip changes nothing until the
    // next Play.
    main_ = Voice{clip, 0.0, 1.0f, loop};
    mainPlaying_ = true;
    paused_ = false;
}

void AudioSource::PlayOneShot(const AudioClipRef& oneShot, float volumeScale) {
    if (!oneShot || !isActiveAndEnabled()) return;
    oneShots_.push_back(Voice{oneShot, 0.0, volumeScale, false});
}

void AudioSource::Stop() {
    mainPlaying_ = false;
    main_ = Voice{};
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    paused_ = true;
}
void AudioSource::UnPause() {
    paused_ = false;
}

bool AudioSource::isPlaying() const {
    return (mainPlaying_ && !paused_) || !oneShots_.empty();
}

float AudioSource::time() const {
    // Position counts clip samples, so pitch does not enter: 22050 in a 44100 Hz clip is 0.5 s.
    if (!mainPlaying_ || !main_.clip || main_.clip->frequency <= 0) return 0.0f;
    return static_cast<float>(main_.position / main_.clip->frequency);
}

void AudioSource::OnEnable() {
    if (World* w = gameObject().world(); w != nullptr && !registered_) {
        w->GetOrAddSystem<AudioSystem>().Register(*this);
        registered_ = true;
    }
    if (playOnAwake && clip) Play();
}

void AudioSource::OnDisable() {
    Stop();
    if (World* w = gameObject().world(); w != nullptr && registered_) {
        if (AudioSystem* s = w->GetSystem<AudioSystem>()) s->Unregister(*this);
    }
    registered_ = false;
}

void AudioSource::OnDestroy() {
    // The system keeps a raw pointer to this source; the flag skips the removal if OnDisable
    // already did it.
    if (World* w = gameObject().world(); w != nullptr && registered_) {
        if (AudioSystem* s = w->GetSystem<AudioSystem>()) s->Unregister(*this);
    }
    registered_ = false;
}

void AudioSource::Advance(int frames, int outputRate, float* stereo, float gainL, float gainR) {
    if (paused_ || frames <= 0 || outputRate <= 0) return;
    const float speed = math::Clamp(pitch, 0.0f, 3.0f);
    const float level = mute ? 0.0f : math::Clamp(volume, 0.0f, 1.0f);
    auto stepOf = [&](const Voice& v) {
        // Clip samples per output frame: a 22050 Hz clip at pitch 2 on a 44100 Hz output steps by
        // 1.
        return v.clip ? static_cast<double>(v.clip->frequency) * speed / outputRate : 0.0;
    };
    if (mainPlaying_) {
        // Read again on every call, so clearing loop during playback lets the current pass finish.
        main_.looping = loop;
        if (!Run(main_, frames, stepOf(main_), stereo, gainL * level, gainR * level)) {
            mainPlaying_ = false;
            main_ = Voice{};
        }
    }
    // Erasing shifts the next voice into slot i, so i moves on only when the voice stays.
    for (std::size_t i = 0; i < oneShots_.size();) {
        if (Run(oneShots_[i], frames, stepOf(oneShots_[i]), stereo, gainL * level, gainR * level)) {
            ++i;
        } else {
            oneShots_.erase(oneShots_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

// ---- the listener ---------------------------------------------------------------------------------

bool AudioListener::pause() {
    AudioSystem* s = AudioSystem::Current();
    return s != nullptr && s->paused();
}

void AudioListener::SetPause(bool paused) {
    if (AudioSystem* s = AudioSystem::Current()) s->SetPaused(paused);
}

float AudioListener::volume() {
    AudioSystem* s = AudioSystem::Current();
    return s != nullptr ? s->volume() : 1.0f;
}

void AudioListener::SetVolume(float v) {
    if (AudioSystem* s = AudioSystem::Current()) s->SetVolume(v);
}

AudioListener* AudioListener::Current() {
    World* w = World::CurrentOrNull();
    if (w == nullptr) return nullptr;
    AudioListener* found = nullptr;
    w->ForEachObject([&](GameObject& o) {
        if (!o.activeInHierarchy()) return true;
        for (AudioListener* l : o.GetComponents<AudioListener>()) {
            if (l->enabled()) {
                found = l;
                return false;
            }
        }
        return true;
    });
    return found;
}

}  // namespace platform
