#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform::test {
namespace {

/// A steady level at the mixer's own rate, so no resampling blurs the figures.
AudioClipRef Steady(float level, int rate) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "steady";
    clip->frequency = rate;
    clip->samples.assign(static_cast<std::size_t>(rate), level);
    return clip;
}

float Peak(const std::vector<float>& stereo) {
    float peak = 0.0f;
    for (float s : stereo) peak = std::max(peak, std::fabs(s));
    return peak;
}

class AudioMixTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& ear = GameObject::Create("Camera");
        ear.AddComponent<AudioListener>();
    }
    /// A looping source `ahead` metres straight in front of the listener.
    AudioSource& Speaker(float level, float volume, float ahead) {
        GameObject& o = GameObject::Create("Speaker");
        o.SetActive(false);
        o.transform().SetPosition({0.0f, 0.0f, ahead});
        AudioSource& s = o.AddComponent<AudioSource>();
        s.clip = Steady(level, audio().outputRate());
        s.loop = true;
        s.volume = volume;
        s.spatialBlend = 1.0f;
        o.SetActive(true);
        return s;
    }
    AudioSystem& audio() { return world.GetOrAddSystem<AudioSystem>(); }
    World world;
};

TEST_F(AudioMixTest, ASourceAtTheReferenceDistanceMixesAtItsVolumeTimesTheMaster) {
    struct Case {
        float distance;  // in reference distances
        float master;
        float expected;  // per channel, for a 0.5 clip at volume 0.4
    };
    for (const Case& c : {Case{0.5f, 1.0f, 0.2f}, Case{1.0f, 1.0f, 0.2f}, Case{1.0f, 0.5f, 0.1f},
                          Case{2.0f, 1.0f, 0.1f}, Case{4.0f, 0.5f, 0.025f}}) {
        AudioSource& s = Speaker(0.5f, 0.4f, 0.0f);
        s.transform().SetPosition({0.0f, 0.0f, c.distance * s.minDistance});
        audio().SetVolume(c.master);
        std::vector<float> mix;
        audio().Mix(256, mix);
        EXPECT_NEAR(mix[100], c.expected, 1e-4f) << c.distance << " x, master " << c.master;
        EXPECT_NEAR(mix[101], c.expected, 1e-4f) << c.distance << " x, master " << c.master;
        s.gameObject().SetActive(false);
    }
}

TEST_F(AudioMixTest, TwentyLoudSourcesNeverReachFullScaleAndTheMixRecoversAfterThem) {
    std::vector<AudioSource*> crowd;
    for (int i = 0; i < 20; ++i) crowd.push_back(&Speaker(0.9f, 1.0f, 1.0f));
    std::vector<float> mix;
    for (int block = 0; block < 10; ++block) {
        audio().Mix(2048, mix);
        EXPECT_LE(Peak(mix), AudioSystem::kCeiling + 1e-6f) << "block " << block;
    }
    EXPECT_GT(Peak(mix), AudioSystem::kCeiling * 0.99f);  // held at the ceiling, not silenced

    // Alone again, one quiet source comes back to its own level within a few release times.
    for (AudioSource* s : crowd) s->gameObject().SetActive(false);
    Speaker(0.5f, 0.4f, 1.0f);
    const int second = audio().outputRate();
    audio().Mix(second * 2, mix);
    EXPECT_LT(mix[10], 0.2f * 0.5f);       // still ducked right after the crowd
    EXPECT_NEAR(mix.back(), 0.2f, 2e-3f);  // recovered
}

}  // namespace
}  // namespace platform::test
