/*
 * Loads clips from preset names, shorthands, parameter objects and wav files, then checks their
 * length, level and error texts. AudioClip::Load is the common entry, and the last test reaches
 * clips through FieldCodec instead. The content root and the AssetLibrary cache are shared by the
 * whole process, so the fixture resets them around each test. A test that needs wav files writes
 * them into the fixture's folder first and then makes that folder the root.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "platform/audio/AudioClip.h"
#include "platform/core/Assets.h"
#include "platform/core/Errors.h"
#include "platform/data/Content.h"

namespace platform::test {
namespace {

// Writes the low byte first, as RIFF files require whatever the host's byte order: 0x1234 becomes
// 34 12.
void Put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8));
}
// The low half goes first as well, so 0x00010002 becomes 02 00 01 00.
void Put32(std::ofstream& out, std::uint32_t v) {
    Put16(out, static_cast<std::uint16_t>(v & 0xffff));
    Put16(out, static_cast<std::uint16_t>(v >> 16));
}

/// A 16-bit stereo PCM file: left +half scale, right -quarter scale.
void WriteWav(const std::string& path, int rate, int frames) {
    std::ofstream out(path, std::ios::binary);
    // A frame is two channels of two bytes, so 2205 frames make 8820 bytes.
    const std::uint32_t data = static_cast<std::uint32_t>(frames) * 4;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes. It counts 4 for "WAVE", 24 for the format
    // chunk and 8 for the data chunk's header, which makes 36, plus the samples.
    Put32(out, 36 + data);
    out.write("WAVEfmt ", 8);
    // The format chunk's body is 16 bytes: PCM format 1, two channels, the rate, bytes per second,
    // bytes per frame and bits per sample, in that order.
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, 2);
    Put32(out, static_cast<std::uint32_t>(rate));
    Put32(out, static_cast<std::uint32_t>(rate) * 4);
    Put16(out, 4);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, data);
    for (int i = 0; i < frames; ++i) {
        Put16(out, static_cast<std::uint16_t>(16384));
        // The detour through int16_t keeps the bit pattern of the negative sample, which is 57344
        // when read as unsigned.
        Put16(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(-8192)));
    }
}

class AudioClipTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept so that TearDown can put the root back, whether or not the test changed it.
        previousRoot_ = Content::root();
        // One folder per process: ctest runs the cases of this fixture side by side.
        folder_ =
            std::filesystem::path(::testing::TempDir()) / ("audio_clip_test_" + std::to_string(::getpid()));
        // The folder is made but not yet set as the root, so tests that do not call SetRoot still
        // resolve names against the previous one.
        std::filesystem::create_directories(folder_ / "audio");
        // The name chime is a preset in one test and a wav file in another, so no clip from an
        // earlier test may be left to answer for it.
        AssetLibrary::Instance().ClearCache();
    }
    void TearDown() override {
        Content::SetRoot(previousRoot_);
        AssetLibrary::Instance().ClearCache();
        std::filesystem::remove_all(folder_);
    }
    std::string previousRoot_;
    std::filesystem::path folder_;
};

TEST_F(AudioClipTest, PresetsAndShorthandsSynthesiseRepeatably) {
    struct Case {
        const char* name;
        float seconds;
    };
    for (const Case& c : {Case{"chime", 0.6f}, Case{"shot", 0.12f}, Case{"explosion", 1.4f},
                          Case{"tone:440:0.25", 0.25f}, Case{"noise:0.5", 0.5f}}) {
        const AudioClipRef clip = AudioClip::Load(Value(c.name));
        EXPECT_EQ(clip->frequency, 44100) << c.name;
        // The last part of a shorthand is its length, so tone:440:0.25 lasts 0.25 seconds. The
        // tolerance of a millisecond is about 44 samples at 44100 Hz.
        EXPECT_NEAR(clip->length(), c.seconds, 1e-3f) << c.name;
        float peak = 0.0f;
        for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
        // The lower bound rules out silence, the upper one samples beyond full scale.
        EXPECT_GT(peak, 0.1f) << c.name;
        EXPECT_LE(peak, 1.0f) << c.name;
        EXPECT_EQ(AudioClip::Load(Value(c.name))->samples, clip->samples) << c.name;  // same name, same sound
    }
    // A looping tone holds whole periods, so its end meets its start.
    const AudioClipRef engine = AudioClip::Load(Value("engine"));
    // The length times 55 is the number of periods in the clip, which must lie within a hundredth
    // of a whole number.
    EXPECT_NEAR(engine->length() * 55.0f, std::round(engine->length() * 55.0f), 1e-2f);
}

TEST_F(AudioClipTest, ClipsAreNormalisedSoTheMixBalancesAsAPlayerExpects) {
    // Checks the peak as well as measuring, so each preset named below is also held to the
    // ceiling.
    auto loudness = [](const char* name) {
        const AudioClipRef clip = AudioClip::Load(Value(name));
        float peak = 0.0f;
        for (float s : clip->samples) peak = std::max(peak, std::fabs(s));
        EXPECT_LE(peak, AudioClip::kPeakCeiling + 1e-6f) << name;
        return AudioClip::Loudness(clip->samples, clip->frequency);
    };
    // Blasts and crashes on top, the engine and skids a steady bed under them, the interface light.
    for (const char* loud : {"impact", "crash", "explosion"}) {
        EXPECT_GT(loudness(loud), loudness("shot")) << loud;
        EXPECT_GT(loudness(loud), 1.3f * loudness("engine")) << loud;
    }
    EXPECT_GT(loudness("engine"), loudness("beep"));
    EXPECT_NEAR(loudness("engine"), loudness("skid"), 0.05f);
    for (const char* ui : {"beep", "chime", "powerup"}) EXPECT_GT(loudness(ui), 0.1f) << ui;  // clear

    // A clip made without a loudness comes out at the common one, whatever its wave.
    for (const char* wave : {"sine", "square", "saw", "noise"}) {
        // Only the wave is given, so the loudness has to come from the default.
        const AudioClipRef clip = AudioClip::Load(Value::MakeObject({{"wave", Value(wave)}}));
        EXPECT_NEAR(AudioClip::Loudness(clip->samples, clip->frequency), AudioClip::kReferenceLoudness, 0.01f)
            << wave;
    }
}

TEST_F(AudioClipTest, SynthesisParametersAndTheirErrors) {
    const Value spec =
        Value::MakeObject({{"wave", Value("square")}, {"frequency", Value(200)}, {"seconds", Value(0.1)}});
    const AudioClipRef clip = AudioClip::Load(spec);
    // 0.1 seconds at 44100 samples a second.
    EXPECT_EQ(clip->sampleCount(), 4410);
    EXPECT_EQ(clip->spec.Find("wave")->AsString(), "square");

    // Pairs a value with a piece of the message it must cause. The two lengths fall on either side
    // of the allowed range, and the two loudness cases separate a wrong type from a number out of
    // range.
    const std::pair<Value, const char*> bad[] = {
        {Value::MakeObject({{"wave", Value("organ")}}), "not sine, square, saw or noise"},
        {Value::MakeObject({{"seconds", Value(-1)}}), "seconds: must lie in"},
        {Value::MakeObject({{"seconds", Value(3600)}}), "seconds: must lie in"},
        {Value::MakeObject({{"loudness", Value("loud")}}), "loudness: expected a number"},
        {Value::MakeObject({{"loudness", Value(0.9)}}), "loudness: must lie in"},
        {Value::MakeObject({{"echo", Value(1)}}), "echo: unknown parameter"},
        {Value("organ"), "no content/audio/organ.wav and no generator"},
        {Value("tone:abc:1"), "no generator"},
        {Value("../secret"), "not a name inside content/audio"},
        {Value("/etc/passwd"), "not a name inside content/audio"},
        {Value(3), "named by a string"},
    };
    for (const auto& [value, expected] : bad) {
        try {
            AudioClip::Load(value);
            // Records the failure without leaving the loop, so the remaining cases still run.
            ADD_FAILURE() << "accepted " << expected;
        } catch (const LoadError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
        }
    }
}

TEST_F(AudioClipTest, WavFilesInTheContentFolderWinOverPresets) {
    // The rate and the sample count both differ from the preset's 44100 Hz and 0.6 seconds, so the
    // checks below can tell which of the two was loaded.
    WriteWav((folder_ / "audio" / "chime.wav").string(), 22050, 2205);
    Content::SetRoot(folder_.string());
    const AudioClipRef clip = AudioClip::Load(Value("chime"));
    EXPECT_EQ(clip->frequency, 22050);
    ASSERT_EQ(clip->sampleCount(), 2205);
    // The samples are 16384 / 32768 = 0.5 on the left and -8192 / 32768 = -0.25 on the right, so
    // their mean is 0.125.
    EXPECT_NEAR(clip->samples[10], (0.5f - 0.25f) / 2.0f, 0.01f);  // stereo mixed down to mono

    std::ofstream((folder_ / "audio" / "broken.wav").string(), std::ios::binary) << "RIFF\x10\0\0\0WAVEjunk";
    EXPECT_THROW(AudioClip::Load(Value("broken")), LoadError);
}

TEST_F(AudioClipTest, ClipsAreWrittenBackAsTheyWereGiven) {
    struct Ctx : LoadContext {
        // The values loaded here name no game objects, so there is nothing to resolve.
        void ResolveObject(const Value&, std::function<void(GameObject*)>) override {}
    } ctx;
    AudioClipRef clip;
    FieldCodec<AudioClipRef>::Load(clip, Value::MakeObject({{"clip", Value("beep")}}), ctx);
    Value dumped = FieldCodec<AudioClipRef>::Dump(clip, DumpContext{});
    EXPECT_EQ(dumped.Find("clip")->AsString(), "beep");
    const Value synth = Value::MakeObject({{"wave", Value("saw")}, {"seconds", Value(0.2)}});
    // Loads into the same variable, so the new clip must replace the beep.
    FieldCodec<AudioClipRef>::Load(clip, Value::MakeObject({{"clip", synth}}), ctx);
    dumped = FieldCodec<AudioClipRef>::Dump(clip, DumpContext{});
    EXPECT_EQ(dumped.Find("clip")->Find("wave")->AsString(), "saw");
    AudioClipRef again;
    FieldCodec<AudioClipRef>::Load(again, dumped, ctx);
    // Equal samples show that the dumped parameters are enough to make the same sound again.
    EXPECT_EQ(again->samples, clip->samples);
}

}  // namespace
}  // namespace platform::test
