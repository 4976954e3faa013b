/*
 * Keeps sound moving once per frame. Render hands the frame's unscaled time to Advance, which
 * works out how many stereo frames are due: with a device, whatever the SDL queue lacks; without
 * one, the elapsed time. It then either moves the sources on silently or has Mix sum them, Limit
 * tame the sum, and SDL queue the result. Both paths go through AudioSource::Advance, so playback
 * positions follow the same pause and enabled checks. Sources are held as plain pointers, so each
 * must be unregistered before it is destroyed.
 */
#include "platform/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>

#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {
namespace {
// Target queue length: at 44100 Hz this is 2646 stereo frames.
constexpr double kQueueSeconds = 0.06;
}

AudioSystem::~AudioSystem() {
    CloseDevice();
    // Sources outlive nothing of ours: they only hold a flag saying they are registered.
}

AudioSystem* AudioSystem::Current() {
    World* world = World::CurrentOrNull();
    return world != nullptr ? &world->GetOrAddSystem<AudioSystem>() : nullptr;
}

bool AudioSystem::OpenDevice(std::string* error) {
    // A repeated open must not initialise the SDL subsystem again, because CloseDevice quits it
    // just once.
    if (device_ != 0) return true;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (error != nullptr) *error = std::string("no audio: ") + SDL_GetError();
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;
    SDL_AudioSpec have{};
    // Only the rate may differ from the request; SDL converts format and channel count itself, so
    // the mixer can rely on interleaved float stereo and has to adopt just have.freq.
    const SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0) {
        if (error != nullptr) *error = std::string("no audio device: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    device_ = id;
    rate_ = have.freq > 0 ? have.freq : want.freq;
    // SDL opens devices paused, so queued sound would stay unheard without this.
    SDL_PauseAudioDevice(id, 0);
    return true;
}

void AudioSystem::CloseDevice() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    device_ = 0;
}

void AudioSystem::SetVolume(float volume) {
    volume_ = math::Clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::Register(AudioSource& source) {
    // A source listed twice would be advanced twice per frame and play at double speed.
    if (std::find(sources_.begin(), sources_.end(), &source) == sources_.end()) sources_.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source) {
    sources_.erase(std::remove(sources_.begin(), sources_.end(), &source), sources_.end());
}

void AudioSystem::Advance(float seconds) {
    int frames = 0;
    if (device_ != 0) {
        // SDL counts bytes and a stereo float frame takes 8: 16000 queued bytes are 2000 frames,
        // so at 44100 Hz 646 more are mixed.
        const auto queued = static_cast<double>(SDL_GetQueuedAudioSize(device_)) / (2.0 * sizeof(float));
        frames = static_cast<int>(std::max(0.0, kQueueSeconds * rate_ - queued));
    } else {
        // The fraction is carried over: frames of 1/144 s at 44100 Hz are worth 306.25 samples, so
        // about every fourth one advances 307 instead of 306.
        const double exact = std::max(0.0f, seconds) * rate_ + carry_;
        frames = static_cast<int>(exact);
        carry_ = exact - frames;
    }
    if (frames <= 0) return;
    if (device_ == 0) {
        // Nothing hears it: move the sources on without mixing.
        const std::vector<AudioSource*> sources = sources_;
        for (AudioSource* s : sources) {
            if (!s->isActiveAndEnabled()) continue;
            if (paused_ && !s->ignoreListenerPause) continue;
            s->Advance(frames, rate_, nullptr, 0.0f, 0.0f);
        }
        return;
    }
    Mix(frames, mix_);
    if (SDL_QueueAudio(device_, mix_.data(), static_cast<Uint32>(mix_.size() * sizeof(float))) != 0) {
        LogOnce(LogLevel::Warning, "audio-queue", std::string("audio output failed: ") + SDL_GetError());
    }
}

void AudioSystem::Mix(int frames, std::vector<float>& stereo) {
    stereo.assign(static_cast<std::size_t>(std::max(0, frames)) * 2, 0.0f);
    if (frames <= 0) return;
    const AudioListener* listener = AudioListener::Current();
    const std::vector<AudioSource*> sources = sources_;  // a copy: mixing never (un)registers, stay safe
    for (AudioSource* s : sources) {
        if (!s->isActiveAndEnabled()) continue;
        if (paused_ && !s->ignoreListenerPause) continue;
        float gainL = 1.0f;
        float gainR = 1.0f;
        // With no listener, a spatial source plays unplaced at full gain.
        if (s->spatialBlend > 0.0f && listener != nullptr) {
            const Vector3 offset = s->transform().position() - listener->transform().position();
            const float d = math::Length(offset);
            // Full level up to the reference distance, then inverse distance: a car heard from
            // the chase camera sounds at its own volume, one across the arena faintly.
            const float minD = std::max(0.01f, s->minDistance);
            float g = d <= minD ? 1.0f : minD / d;
            if (d >= s->maxDistance) g = 0.0f;
            // Pan runs from -1 (left) to 1 (right); the distance test avoids dividing by zero when
            // source and listener coincide.
            const float pan = d > 1e-4f ? math::Dot(offset / d, listener->transform().right()) : 0.0f;
            const float l3 = g * std::min(1.0f, 1.0f - pan);
            const float r3 = g * std::min(1.0f, 1.0f + pan);
            const float blend = math::Clamp01(s->spatialBlend);
            // Blend moves each gain from 1 towards its placed value. With minDistance 10, distance
            // 20, pan 0.5 and blend 0.5: g is 0.5, l3 0.25, r3 0.5, giving gains 0.625 and 0.75.
            gainL = 1.0f + (l3 - 1.0f) * blend;
            gainR = 1.0f + (r3 - 1.0f) * blend;
        }
        s->Advance(frames, rate_, stereo.data(), gainL * volume_, gainR * volume_);
    }
    Limit(stereo);
}

void AudioSystem::Limit(std::vector<float>& stereo) {
    // Instant attack, exponential release; judged per frame on the louder channel so the stereo
    // image stays put.
    const float release = 1.0f - std::exp(-1.0f / (kLimiterRelease * static_cast<float>(rate_)));
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
        const float level = std::max(std::fabs(stereo[i]), std::fabs(stereo[i + 1]));
        // A level of 1.9 allows a gain of 0.5, which brings the peak to 0.95.
        const float allowed = level > kCeiling ? kCeiling / level : 1.0f;
        if (allowed < limiterGain_)
            limiterGain_ = allowed;
        else
            limiterGain_ += (1.0f - limiterGain_) * release;
        // A recovery step can rise past what this frame allows, so it is capped again before use.
        limiterGain_ = std::min(limiterGain_, allowed);
        stereo[i] *= limiterGain_;
        stereo[i + 1] *= limiterGain_;
    }
}

void AudioSystem::Render() {
    const World* world = World::CurrentOrNull();
    Advance(world != nullptr ? world->unscaledDeltaTime() : 0.0f);
}

}  // namespace platform
