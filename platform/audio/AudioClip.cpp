/*
 * Turns a clip spec into mono float samples, either read from a WAV under content/audio or
 * synthesised from parameters. Load chooses the path: an object goes straight to Synthesize, while
 * a string is tried as a file first and then as a generator name in Named, which builds parameters
 * and also ends in Synthesize. Synthesised clips are scaled to a requested loudness, recorded ones
 * keep their level and are only measured. Each clip loaded this way keeps the spec it came from,
 * which lets the field codec at the end write it back in a form that Load accepts again.
 */
#include "platform/audio/AudioClip.h"

#include <SDL.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>

#include "platform/core/Assets.h"
#include "platform/core/Errors.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/data/Content.h"

namespace platform {
namespace {

// Every synthesised clip has this rate, and Normalize measures at it too, so Normalize does not
// suit samples of another rate.
constexpr int kSynthRate = 44100;
// Upper bound for both "seconds" and "attack"; at the synthesis rate 30 s means 1,323,000 samples.
constexpr float kMaxSeconds = 30.0f;

// The table is built on the first call and then shared. Its texts pass through PresetSpec and the
// same checks as any spec, so a mistyped key here only shows as a LoadError when that preset is
// asked for.
const std::map<std::string, const char*>& Presets() {
    // Each preset is a parameter set of the generator, written the way a clip spec would be.
    static const std::map<std::string, const char*> presets = {
        // Loudness is the mix's balance: crashes and blasts on top, shots and thuds under them,
        // the engine and the skids a steady bed, the interface sounds clear but light.
        {"engine", R"(wave=saw frequency=55 seconds=1 loudness=0.2 lowpass=0.12 loop=1)"},
        {"skid", R"(wave=noise seconds=1 loudness=0.2 lowpass=0.3 loop=1)"},
        {"impact", R"(wave=noise seconds=0.25 loudness=0.32 decay=18 lowpass=0.4)"},
        {"crash", R"(wave=noise seconds=0.7 loudness=0.34 decay=7 lowpass=0.6)"},
        {"shot", R"(wave=noise seconds=0.12 loudness=0.22 decay=30 lowpass=0.7)"},
        {"explosion", R"(wave=noise seconds=1.4 loudness=0.34 decay=3.5 lowpass=0.1)"},
        {"chime", R"(wave=sine frequency=880 seconds=0.6 loudness=0.18 decay=6)"},
        {"beep", R"(wave=square frequency=1000 seconds=0.1 loudness=0.14)"},
        {"whoosh", R"(wave=noise seconds=0.6 loudness=0.22 attack=0.25 decay=4 lowpass=0.2)"},
        {"zap", R"(wave=saw frequency=1400 toFrequency=200 seconds=0.35 loudness=0.2 decay=5 lowpass=0.5)"},
        {"thud", R"(wave=sine frequency=110 toFrequency=40 seconds=0.3 loudness=0.3 decay=10)"},
        {"powerup", R"(wave=sine frequency=400 toFrequency=1200 seconds=0.4 loudness=0.18 decay=3)"},
        {"powerdown", R"(wave=sine frequency=1000 toFrequency=200 seconds=0.5 loudness=0.18 decay=3)"},
    };
    return presets;
}

// Succeeds only if the whole text is one finite number: "0.5" passes, while "", "0.5s" and "inf"
// fail. On failure out may already have been overwritten, so use it only after a true result.
bool ParseFloat(const std::string& text, float& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

/// "key=value key=value" to a Value object (the preset table's compact form).
Value PresetSpec(const std::string& text) {
    Value spec = Value::MakeObject();
    std::size_t i = 0;
    while (i < text.size()) {
        // The last pair has no space after it; find then gives npos, and the minimum with the size
        // ends the pair at the end of the text. For "wave=saw loop=1" the first pair ends at 8 and
        // the next starts at 9.
        const std::size_t end = std::min(text.find(' ', i), text.size());
        const std::string pair = text.substr(i, end - i);
        const std::size_t eq = pair.find('=');
        const std::string key = pair.substr(0, eq);
        const std::string value = pair.substr(eq + 1);
        float number = 0.0f;
        // Must be tested before the number parse: "1" would otherwise become a number, and
        // Synthesize accepts only a bool for loop.
        if (key == "loop")
            spec.Set(key, Value(value == "1"));
        else if (ParseFloat(value, number))
            spec.Set(key, Value(number));
        else
            spec.Set(key, Value(value));
        i = end + 1;
    }
    return spec;
}

/// Scales samples so that their loudest short window has this RMS, keeping the peak below full
/// scale (a clip with a high crest factor then ends a little quieter than asked).
void Normalize(std::vector<float>& samples, float loudness) {
    const float measured = AudioClip::Loudness(samples, kSynthRate);
    // Silence has no level to scale, and leaving here also keeps both divisions below from
    // dividing by zero, since a positive loudness implies a positive peak.
    if (measured <= 0.0f) return;
    float peak = 0.0f;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    // The smaller gain wins. With a measured 0.5 and a wanted 0.2 the gain is 0.4, unless the peak
    // limit asks for less.
    const float gain = std::min(loudness / measured, AudioClip::kPeakCeiling / peak);
    for (float& s : samples) s *= gain;
}

// Gives the noise generator its start value, so a clip name yields the same noise on each run. The
// unsigned product wraps by design, and the result is never 0.
std::uint32_t HashName(const std::string& name) {
    std::uint32_t h = 2166136261u;
    for (unsigned char c : name) h = (h ^ c) * 16777619u;
    return h != 0 ? h : 1u;
}

// Decides which strings may become a path below content/audio. A "/" inside is allowed, so
// "ui/click" can name a subfolder; ".." is refused anywhere, even within a longer word such as
// "a..b".
bool SafeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    if (name.find("..") != std::string::npos) return false;
    for (unsigned char c : name) {
        if (c < 0x20) return false;
    }
    return true;
}

// Runs during static initialisation for its side effect, registering Load as the loader of this
// asset kind; the bool itself is never read.
[[maybe_unused]] const bool kRegistered = [] {
    AssetLibrary::Instance().RegisterLoader(
        AudioClip::kKind, [](const Value& spec) -> std::shared_ptr<Asset> { return AudioClip::Load(spec); });
    return true;
}();

}  // namespace

// RMS of the loudest window, so silence around a short sound does not lower its figure. With a
// window of two samples, {0, 0, 1, 1} gives 1, where the RMS of the whole would be about 0.71.
// Empty samples or a rate of 0 or less give 0.
float AudioClip::Loudness(const std::vector<float>& samples, int rate) {
    if (samples.empty() || rate <= 0) return 0.0f;
    // A clip shorter than the window is measured as a whole, and a tiny rate still leaves one
    // sample to divide by.
    const std::size_t window =
        std::clamp<std::size_t>(static_cast<std::size_t>(rate * kLoudnessWindow), 1, samples.size());
    double sum = 0.0;
    for (std::size_t i = 0; i < window; ++i) sum += static_cast<double>(samples[i]) * samples[i];
    double loudest = sum;
    for (std::size_t i = window; i < samples.size(); ++i) {
        // The window slides by adding the newest square and dropping the oldest, so the cost stays
        // linear in the clip length. The sum is kept in double to limit the rounding error that
        // this builds up.
        sum += static_cast<double>(samples[i]) * samples[i] -
               static_cast<double>(samples[i - window]) * samples[i - window];
        loudest = std::max(loudest, sum);
    }
    return static_cast<float>(std::sqrt(std::max(0.0, loudest) / static_cast<double>(window)));
}

// Checks the parameters, then makes each sample as wave, low-pass and envelope in that order, and
// scales the finished clip. The name is used in error messages and also seeds the noise, so
// renaming a noise clip changes its samples. The clip's spec is left for the caller to set.
std::shared_ptr<AudioClip> AudioClip::Synthesize(const Value& spec, const std::string& name) {
    const std::string where = "clip \"" + name + "\": ";
    if (!spec.IsObject()) throw LoadError(where + "expected synthesis parameters");
    std::string wave = "sine";
    float frequency = 440.0f;
    // Negative means not given; a given value is at least 1, so the two cannot be confused.
    float toFrequency = -1.0f;
    float seconds = 0.3f;
    float loudness = AudioClip::kReferenceLoudness;
    float attack = 0.005f;
    float decay = 0.0f;
    float lowpass = 1.0f;
    bool loop = false;
    for (const auto& [key, v] : spec.AsObject()) {
        auto number = [&](float lo, float hi) {
            if (!v.IsNumber()) throw LoadError(where + key + ": expected a number");
            const float f = v.AsFloat();
            // Written as a negated range test so that NaN, which fails every comparison, is
            // refused as well.
            if (!(f >= lo && f <= hi)) {
                throw LoadError(where + key + ": must lie in " + std::to_string(lo) + " .. " +
                                std::to_string(hi));
            }
            return f;
        };
        if (key == "wave") {
            if (!v.IsString()) throw LoadError(where + "wave: expected a name");
            wave = v.AsString();
            if (wave != "sine" && wave != "square" && wave != "saw" && wave != "noise") {
                throw LoadError(where + "wave: \"" + wave + "\" is not sine, square, saw or noise");
            }
        } else if (key == "frequency")
            frequency = number(1.0f, 20000.0f);
        else if (key == "toFrequency")
            toFrequency = number(1.0f, 20000.0f);
        else if (key == "seconds")
            seconds = number(0.001f, kMaxSeconds);
        else if (key == "loudness")
            loudness = number(0.0f, 0.7f);
        else if (key == "attack")
            attack = number(0.0f, kMaxSeconds);
        else if (key == "decay")
            decay = number(0.0f, 1000.0f);
        else if (key == "lowpass")
            lowpass = number(0.001f, 1.0f);
        else if (key == "loop") {
            if (!v.IsBool()) throw LoadError(where + "loop: expected true or false");
            loop = v.AsBool();
        } else {
            // Unknown keys are errors rather than ignored, so a misspelt parameter cannot silently
            // fall back to its default.
            throw LoadError(where + key + ": unknown parameter");
        }
    }
    if (toFrequency < 0.0f) toFrequency = frequency;
    if (loop && wave != "noise") {
        // Whole periods, so the end meets the start.
        const float periods = std::max(1.0f, std::round(seconds * frequency));
        seconds = periods / frequency;
        // A sweep would end at another pitch than it starts with and be heard at each repeat, so a
        // looped tone ignores toFrequency.
        toFrequency = frequency;
    }

    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->frequency = kSynthRate;
    const int count = std::max(1, static_cast<int>(std::lround(seconds * kSynthRate)));
    clip->samples.resize(static_cast<std::size_t>(count));
    std::uint32_t seed = HashName(name);
    double phase = 0.0;
    float smoothed = 0.0f;
    // A fade over the last 10 ms avoids a click at the end; clips under 40 ms fade over their last
    // quarter instead, so 0.02 s fades for 0.005 s.
    const float release = std::min(0.01f, seconds * 0.25f);
    for (int i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / kSynthRate;
        const float f = frequency + (toFrequency - frequency) * (t / seconds);
        // The phase adds up the momentary frequency, which keeps a sweep continuous while f
        // changes from sample to sample. Dropping the whole part keeps it in 0 to 1, where the
        // wave shapes below expect it.
        phase += f / kSynthRate;
        phase -= std::floor(phase);
        float s = 0.0f;
        if (wave == "sine") {
            s = std::sin(static_cast<float>(phase) * 2.0f * math::kPi);
        } else if (wave == "square") {
            s = phase < 0.5 ? 1.0f : -1.0f;
        } else if (wave == "saw") {
            s = static_cast<float>(phase) * 2.0f - 1.0f;
        } else {
            seed = seed * 1664525u + 1013904223u;  // a small LCG: deterministic per name
            // The upper 24 bits are used because the low bits of such a generator repeat quickly;
            // they fit a float exactly and map to -1 up to just under 1.
            s = static_cast<float>(seed >> 8) / static_cast<float>(1u << 23) - 1.0f;
        }
        // One-pole low-pass: each sample moves this fraction of the way to the new value. 1 leaves
        // the wave as it is, 0.1 dulls it strongly; the level lost is made up by Normalize.
        smoothed += lowpass * (s - smoothed);
        float envelope = 1.0f;
        // A loop gets no envelope, since a fade at either end would be heard as a dip on every
        // repeat.
        if (!loop) {
            if (attack > 0.0f && t < attack) envelope *= t / attack;
            if (decay > 0.0f) envelope *= std::exp(-decay * t);
            const float left = seconds - t;
            if (left < release) envelope *= std::max(0.0f, left / release);
        }
        clip->samples[static_cast<std::size_t>(i)] = smoothed * envelope;
    }
    // Comes last because the filter and the envelope both change the level.
    Normalize(clip->samples, loudness);
    return clip;
}

// Reads a WAV as 32-bit float mono at the file's own rate, without resampling or scaling. The name
// and spec stay unset here; Load fills them in.
std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::string& path) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (SDL_LoadWAV(path.c_str(), &spec, &buffer, &length) == nullptr) {
        throw LoadError(path + ": cannot read the sound: " + SDL_GetError());
    }
    SDL_AudioCVT cvt{};
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_F32SYS, 1, spec.freq) < 0) {
        SDL_FreeWAV(buffer);
        throw LoadError(path + ": unsupported sound format: " + SDL_GetError());
    }
    // SDL converts in place, so the buffer needs room for the largest intermediate size, not just
    // the file's bytes. 1000 bytes of 16-bit mono, for example, become 2000 bytes of float, or 500
    // samples.
    std::vector<Uint8> work(static_cast<std::size_t>(length) *
                            static_cast<std::size_t>(std::max(1, cvt.len_mult)));
    std::copy(buffer, buffer + length, work.begin());
    SDL_FreeWAV(buffer);
    cvt.buf = work.data();
    cvt.len = static_cast<int>(length);
    if (cvt.needed != 0 && SDL_ConvertAudio(&cvt) != 0) {
        throw LoadError(path + ": cannot convert the sound: " + SDL_GetError());
    }
    // The converted length is only meaningful after a conversion; a file already in the target
    // format keeps its own.
    const int bytes = cvt.needed != 0 ? cvt.len_cvt : static_cast<int>(length);
    auto clip = std::make_shared<AudioClip>();
    clip->frequency = spec.freq;
    clip->samples.resize(static_cast<std::size_t>(bytes) / sizeof(float));
    std::memcpy(clip->samples.data(), work.data(), clip->samples.size() * sizeof(float));
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::Load(const Value& spec) {
    if (spec.IsObject()) {
        // The parameters name the clip, so equal specs sound alike.
        std::string name = "synth";
        // Other value types add only their key to the name; Synthesize then rejects them with an
        // error that quotes it.
        for (const auto& [key, v] : spec.AsObject()) {
            name += " " + key + "=";
            if (v.IsNumber())
                name += std::to_string(v.AsNumber());
            else if (v.IsString())
                name += v.AsString();
            else if (v.IsBool())
                name += v.AsBool() ? "true" : "false";
        }
        auto clip = Synthesize(spec, name);
        clip->spec = spec;
        return clip;
    }
    if (!spec.IsString()) throw LoadError("a clip is named by a string or given by synthesis parameters");
    const std::string& name = spec.AsString();
    if (!SafeName(name)) throw LoadError("clip \"" + name + "\": not a name inside content/audio");
    const std::string path = Content::Path("audio/" + name + ".wav");
    std::error_code ec;
    // The file is tried before the generators, so a crash.wav in content/audio replaces the
    // "crash" preset. With the error code, a failed lookup counts as no file instead of throwing.
    if (std::filesystem::is_regular_file(path, ec)) {
        auto clip = LoadWav(path);
        clip->name = name;
        const float loudness = Loudness(clip->samples, clip->frequency);
        if (loudness < kReferenceLoudness * 0.5f || loudness > kReferenceLoudness * 2.0f) {
            // Recorded sounds are not normalised (their dynamics are the recording's), so a file
            // far from the common level is a content fault worth seeing once.
            LogOnce(LogLevel::Warning, "clip-loudness|" + name,
                    "content/audio/" + name + ".wav: loudness " + std::to_string(loudness) +
                        " is far from the common " + std::to_string(kReferenceLoudness));
        }
        clip->spec = spec;
        return clip;
    }
    return Named(name);
}

// Builds a clip from a preset or from a name that carries its own numbers, and throws when neither
// fits.
std::shared_ptr<AudioClip> AudioClip::Named(const std::string& name) {
    if (const auto preset = Presets().find(name); preset != Presets().end()) {
        auto clip = Synthesize(PresetSpec(preset->second), name);
        // Keeps the name rather than the expanded parameters, so a saved clip follows later
        // changes to the preset.
        clip->spec = Value(name);
        return clip;
    }
    // "tone:HZ:SECONDS" and "noise:SECONDS"
    auto part = [&](std::size_t from, std::size_t to, float& out) {
        return ParseFloat(name.substr(from, to == std::string::npos ? std::string::npos : to - from), out);
    };
    float hz = 0.0f;
    float seconds = 0.0f;
    if (name.rfind("tone:", 0) == 0) {
        const std::size_t colon = name.find(':', 5);
        // For "tone:440:0.5" the second colon is at 8, giving "440" and "0.5". A missing or
        // malformed part falls through to the error at the end, while a well-formed number out of
        // range is refused by Synthesize.
        if (colon != std::string::npos && part(5, colon, hz) && part(colon + 1, std::string::npos, seconds)) {
            auto clip = Synthesize(Value::MakeObject({{"wave", Value("sine")},
                                                      {"frequency", Value(hz)},
                                                      {"seconds", Value(seconds)},
                                                      {"decay", Value(3.0f)}}),
                                   name);
            clip->spec = Value(name);
            return clip;
        }
    } else if (name.rfind("noise:", 0) == 0 && part(6, std::string::npos, seconds)) {
        auto clip = Synthesize(Value::MakeObject({{"wave", Value("noise")},
                                                  {"seconds", Value(seconds)},
                                                  {"decay", Value(6.0f)},
                                                  {"lowpass", Value(0.5f)}}),
                               name);
        clip->spec = Value(name);
        return clip;
    }
    throw LoadError("clip \"" + name + "\": no content/audio/" + name +
                    ".wav and no generator of that name (presets, tone:HZ:SECONDS, noise:SECONDS)");
}

void FieldCodec<std::shared_ptr<AudioClip>>::Load(std::shared_ptr<AudioClip>& v, const Value& value,
                                                  LoadContext& ctx) {
    if (value.IsNull()) {
        v.reset();
        return;
    }
    // Accepts both the wrapped form that Dump writes and a bare spec, be it a name or a parameter
    // object.
    const Value* spec =
        value.IsObject() && value.Has(AudioClip::kKind) ? value.Find(AudioClip::kKind) : &value;
    // Must come before the load, because a copy token stands for an existing asset and is not a
    // spec that Load could read.
    if (auto same = std::dynamic_pointer_cast<AudioClip>(detail::AssetFromCopyToken(*spec))) {
        v = same;  // a copy of an object shares the original's asset
        return;
    }
    try {
        v = std::dynamic_pointer_cast<AudioClip>(ctx.LoadAsset(AudioClip::kKind, *spec));
    } catch (const LoadError& e) {
        // Adds the place in the loaded data, which the clip's own error does not know.
        throw LoadError(ctx.where + ": " + e.what());
    }
    // Also catches an asset of another type, which the cast turns into null.
    if (!v) throw LoadError(ctx.where + ": not a clip");
}

// The counterpart of Load: null for no clip, a token to the shared asset for an object copy, and
// otherwise the spec. A clip without a spec is written by its name.
Value FieldCodec<std::shared_ptr<AudioClip>>::Dump(const std::shared_ptr<AudioClip>& v,
                                                   const DumpContext& dc) {
    if (!v) return Value();
    if (dc.forCopy) return Value::MakeObject({{AudioClip::kKind, detail::AssetCopyToken(v)}});
    return Value::MakeObject({{AudioClip::kKind, v->spec.IsNull() ? Value(v->name) : v->spec}});
}

}  // namespace platform
