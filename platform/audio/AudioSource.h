#pragma once
// Sound sources and the listener the game hears them through.
//
// Design decisions:
// - A source plays its clip (Play, Stop, loop, volume, pitch) and any number of one-shots over it
//   (PlayOneShot). isPlaying() is true while its clip or one of its one-shots is sounding; a clip
//   that is not looping stops by itself at its end, after length / pitch seconds of real time.
// - The same states hold without an audio device (headless runs, tests): playback positions
//   advance with the frame's unscaled time, so a shot is over after its length either way.
// - A source plays only while it is active and enabled: Play on a switched-off source does
//   nothing, and switching it off stops it. playOnAwake plays the clip each time it is switched on.
// - The global pause (AudioListener::SetPause) freezes every source that does not ignore it; they
//   keep their state and go on when the pause ends. It belongs to the world, like the sources.
// - Several listeners may be enabled at once: the first enabled one in scene order is heard.
//   With spatialBlend above 0 a source gets quieter with distance (minDistance / distance beyond
//   minDistance) and is panned by its side of that listener.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

class AudioSource : public Component {
public:
    AudioClipRef clip;
    bool playOnAwake = true;
    bool loop = false;
    bool mute = false;
    float volume = 1.0f;
    float pitch = 1.0f;         // 0..3: playback speed and pitch
    float spatialBlend = 0.0f;  // 0 plain, 1 placed in the world
    /// The reference distance: full volume up to it, inverse-distance beyond. The default suits
    /// a sound on the car heard from the follow camera a few metres behind and above it.
    float minDistance = 10.0f;
    float maxDistance = 500.0f;  // silent beyond
    bool ignoreListenerPause = false;

    void Play();
    /// Plays another clip once over whatever is playing, at volume × volumeScale.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.0f);
    /// Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    bool isPlaying() const;
    /// Playback position of the clip in seconds.
    float time() const;
    int oneShotCount() const { return static_cast<int>(oneShots_.size()); }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(Fields<AudioSource>& f) {
        f.field("clip", &AudioSource::clip)
            .field("playOnAwake", &AudioSource::playOnAwake)
            .field("loop", &AudioSource::loop)
            .field("mute", &AudioSource::mute)
            .field("volume", &AudioSource::volume)
            .field("pitch", &AudioSource::pitch)
            .field("spatialBlend", &AudioSource::spatialBlend)
            .field("minDistance", &AudioSource::minDistance)
            .field("maxDistance", &AudioSource::maxDistance)
            .field("ignoreListenerPause", &AudioSource::ignoreListenerPause)
            .property("isPlaying", [](const AudioSource& s) { return s.isPlaying(); })
            .method("Play", &AudioSource::Play)
            .method("Stop", &AudioSource::Stop);
    }

    // ---- used by the audio system ----
    struct Voice {
        AudioClipRef clip;
        double position = 0.0;  // in the clip's samples
        float volumeScale = 1.0f;
        bool looping = false;
    };
    /// Moves playback on by this many output samples at this output rate, adding the sound into
    /// stereo (interleaved) when given; gainL/gainR place it.
    void Advance(int frames, int outputRate, float* stereo, float gainL, float gainR);
    bool paused() const { return paused_; }

private:
    bool registered_ = false;
    bool paused_ = false;
    bool mainPlaying_ = false;
    Voice main_;
    std::vector<Voice> oneShots_;
};

class AudioListener : public Component {
public:
    /// The global pause of every source (the pause menu uses it).
    static bool pause();
    static void SetPause(bool paused);
    /// The master volume 0..1.
    static float volume();
    static void SetVolume(float volume);
    /// The listener that is heard: the first enabled one in scene order, or null.
    static AudioListener* Current();

    static void Reflect(Fields<AudioListener>&) {}
};

}  // namespace platform
