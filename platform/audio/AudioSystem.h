#pragma once
// The audio service of a world: the sources, the global pause and the SDL audio device.
//
// Design decisions:
// - No audio thread of our own and no callback: once a frame (Render) the system mixes just
//   enough sound to keep about 60 ms queued on the device, moving every source on by what it
//   mixed. Without a device, sources move on by the frame's unscaled time instead.
// - The mixer is small: stereo float at the device's rate, each voice resampled by linear
//   interpolation at clip rate × pitch / device rate, scaled by its volume, the master volume and
//   its place relative to the listener.
// - A limiter follows the sum: where many sources add up past kCeiling it lowers the gain at
//   once and lets it recover over kLimiterRelease seconds, so the output never clips and a crowd
//   of sounds ducks smoothly instead of crackling.
// - A device that cannot be opened leaves the game silent, never stopped.
#include <string>
#include <vector>

#include "platform/core/World.h"

namespace platform {

class AudioSource;

class AudioSystem : public WorldSystem {
public:
    AudioSystem() = default;
    ~AudioSystem() override;

    /// The current world's audio system, made on first use; null without a world.
    static AudioSystem* Current();

    /// Opens the default output device; false (with a message) leaves the game silent.
    bool OpenDevice(std::string* error = nullptr);
    void CloseDevice();
    bool deviceOpen() const { return device_ != 0; }
    int outputRate() const { return rate_; }

    bool paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    float volume() const { return volume_; }
    void SetVolume(float volume);

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);

    /// Moves every source on by this much real time, mixing into the device when open.
    void Advance(float seconds);
    /// Mixes the next `frames` stereo frames of every playing source, as heard by the current
    /// listener, through the master volume and the limiter, and moves the sources on by them.
    /// This is what the device is fed; tests call it directly.
    void Mix(int frames, std::vector<float>& stereo);

    /// Highest absolute sample the limiter lets out.
    static constexpr float kCeiling = 0.95f;
    static constexpr float kLimiterRelease = 0.25f;
    void Render() override;

private:
    void Limit(std::vector<float>& stereo);

    std::vector<AudioSource*> sources_;
    std::vector<float> mix_;
    unsigned device_ = 0;
    int rate_ = 44100;
    bool paused_ = false;
    float volume_ = 1.0f;
    double carry_ = 0.0;  // fractions of a sample left from earlier frames
    float limiterGain_ = 1.0f;
};

}  // namespace platform
