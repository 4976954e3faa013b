#pragma once
// Sound clips: WAV files from content/audio/, or sounds synthesised when they load.
//
// Design decisions:
// - A clip is mono float samples at its own rate; sources resample it (pitch) when they mix.
// - {"clip": "Name"} loads content/audio/Name.wav when that file exists, else the preset of that
//   name (below), else "tone:HZ:SECONDS" or "noise:SECONDS"; anything else is a LoadError. Names
//   stay inside content/audio: "..", absolute paths and backslashes are refused.
// - {"clip": {"wave": ..., ...}} synthesises from parameters:
//     wave        "sine" | "square" | "saw" | "noise"            (default "sine")
//     frequency   start pitch in Hz (default 440); toFrequency: end pitch of a sweep (default: the same)
//     seconds     length (default 0.3)
//     loudness    RMS of the clip's loudest 50 ms, 0..0.7 (default kReferenceLoudness); every
//                 synthesised clip is normalised to it, so clips balance by this number alone
//     attack      fade-in seconds (default 0.005)
//     decay       exponential fall per second, 0 for none (default 0); a short release always ends it
//     lowpass     one-pole smoothing 0..1, 1 = none (default 1): lower is duller
//     loop        true: no envelope and whole wave periods, so the clip repeats without a click
//   Noise comes from a generator seeded by the clip's name: the same name gives the same sound.
// - Presets (stand-ins for the game's sounds): "engine" (low saw hum, loop), "skid" (dull noise,
//   loop), "impact" (short thud of noise), "crash" (long bright noise), "shot" (very short noise
//   crack), "explosion" (long low rumble), "chime" (880 Hz bell), "beep" (1 kHz square blip),
//   "whoosh" (swelling noise), "zap" (falling saw sweep), "thud" (falling low sine), "powerup"
//   (rising sine), "powerdown" (falling sine).
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Reflection.h"
#include "platform/core/Value.h"

namespace platform {

class AudioClip : public Asset {
public:
    static constexpr const char* kKind = "clip";
    /// The loudness every synthesised clip is made at unless it asks for another.
    static constexpr float kReferenceLoudness = 0.25f;
    /// No synthesised sample reaches full scale.
    static constexpr float kPeakCeiling = 0.98f;
    /// Seconds over which loudness is measured: short enough to catch a thud's attack.
    static constexpr float kLoudnessWindow = 0.05f;

    int frequency = 44100;       // samples per second
    std::vector<float> samples;  // mono, -1..1
    Value spec;                  // what it was made from: a name, or synthesis parameters

    int sampleCount() const { return static_cast<int>(samples.size()); }
    /// Seconds at pitch 1.
    float length() const {
        return frequency > 0 ? static_cast<float>(samples.size()) / static_cast<float>(frequency) : 0.0f;
    }

    /// The RMS of the loudest kLoudnessWindow of these samples: how loud the clip sounds at its
    /// strongest, which a whole-clip RMS of a decaying shot would understate.
    static float Loudness(const std::vector<float>& samples, int rate);

    /// Synthesises a clip from parameters as described above; LoadError for bad parameters.
    static std::shared_ptr<AudioClip> Synthesize(const Value& spec, const std::string& name);
    /// Reads a WAV file (any format SDL reads), mixed down to mono; LoadError when it cannot.
    static std::shared_ptr<AudioClip> LoadWav(const std::string& path);
    /// The clip a {"clip": spec} names, as the asset loader makes it.
    static std::shared_ptr<AudioClip> Load(const Value& spec);
    /// A preset, "tone:HZ:SECONDS" or "noise:SECONDS" (no file lookup); LoadError otherwise.
    static std::shared_ptr<AudioClip> Named(const std::string& name);
};
using AudioClipRef = std::shared_ptr<AudioClip>;

/// Clips are written back as they were given: by name, or by their synthesis parameters.
template <>
struct FieldCodec<std::shared_ptr<AudioClip>> {
    static void Load(std::shared_ptr<AudioClip>& v, const Value& value, LoadContext& ctx);
    static Value Dump(const std::shared_ptr<AudioClip>& v, const DumpContext& dc);
};

}  // namespace platform
