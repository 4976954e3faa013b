/*
 * Steps a World by hand to check when an audio source starts, keeps going and stops, and which
 * listener is the current one. Time advances by the lengths passed to Step, so the expected frame
 * counts follow from clip length, pitch and frame time, without waiting in real time. MakeSource
 * sets up a source with a generated clip, and FramesUntilStopped then drives the frames.
 */
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform::test {
namespace {

// At 1000 samples a second, a clip of 0.5 s holds 500 samples.
AudioClipRef Clip(float seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = "test";
    clip->frequency = 1000;
    clip->samples.assign(static_cast<std::size_t>(seconds * 1000.0f), 0.25f);
    return clip;
}

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSource& MakeSource(float seconds, bool playOnAwake = false) {
        GameObject& o = GameObject::Create("Speaker");
        // The object is off while the source is set up, so that clip and playOnAwake are in place
        // by the time it is switched on.
        o.SetActive(false);
        AudioSource& s = o.AddComponent<AudioSource>();
        s.clip = Clip(seconds);
        s.playOnAwake = playOnAwake;
        o.SetActive(true);
        return s;
    }
    /// Runs frames of 0.02 s; returns how many ran before the source stopped (or n).
    int FramesUntilStopped(AudioSource& s, int n) {
        for (int i = 0; i < n; ++i) {
            world.Step(0.02f);
            if (!s.isPlaying()) return i + 1;
        }
        // A source that stops in the very last frame gives n as well, so a caller that must tell
        // the two apart checks isPlaying afterwards.
        return n;
    }
    World world;
};

TEST_F(AudioSourceTest, AClipPlaysForItsLengthOverPitch) {
    struct Case {
        float pitch;
        int frames;  // 0.02 s frames until the 0.5 s clip ends
    };
    // At pitch 2 the 0.5 s clip lasts 0.25 s, or 12.5 frames, so its end shows in frame 13; at
    // pitch 0.5 it lasts 1 s, or 50 frames.
    for (const Case& c : {Case{1.0f, 25}, Case{2.0f, 13}, Case{0.5f, 50}}) {
        AudioSource& s = MakeSource(0.5f);
        s.pitch = c.pitch;
        EXPECT_FALSE(s.isPlaying());
        s.Play();
        EXPECT_TRUE(s.isPlaying());
        EXPECT_EQ(FramesUntilStopped(s, 100), c.frames) << c.pitch;
        EXPECT_EQ(s.time(), 0.0f);
    }
}

TEST_F(AudioSourceTest, LoopsOneShotsStopAndPlayOnAwake) {
    AudioSource& looping = MakeSource(0.1f);
    looping.loop = true;
    looping.Play();
    // 50 frames are 1 s, ten passes of the 0.1 s clip.
    EXPECT_EQ(FramesUntilStopped(looping, 50), 50);
    EXPECT_TRUE(looping.isPlaying());
    looping.PlayOneShot(Clip(0.05f));
    looping.PlayOneShot(Clip(0.05f), 0.5f);
    EXPECT_EQ(looping.oneShotCount(), 2);
    looping.Stop();
    EXPECT_FALSE(looping.isPlaying());
    EXPECT_EQ(looping.oneShotCount(), 0);

    AudioSource& quiet = MakeSource(1.0f);
    quiet.PlayOneShot(Clip(0.1f));
    EXPECT_TRUE(quiet.isPlaying());  // a one-shot alone counts as playing
    EXPECT_EQ(FramesUntilStopped(quiet, 50), 5);

    AudioSource& awake = MakeSource(1.0f, true);
    EXPECT_TRUE(awake.isPlaying());
    awake.gameObject().SetActive(false);
    EXPECT_FALSE(awake.isPlaying());  // switching off stops it
    awake.Play();
    EXPECT_FALSE(awake.isPlaying());  // a switched-off source does not play
    awake.gameObject().SetActive(true);
    EXPECT_TRUE(awake.isPlaying());  // and plays again when switched on
    awake.Pause();
    EXPECT_FALSE(awake.isPlaying());
    awake.UnPause();
    EXPECT_TRUE(awake.isPlaying());
}

TEST_F(AudioSourceTest, GlobalPauseFreezesEverySourceUntilItEnds) {
    AudioSource& music = MakeSource(0.2f);
    AudioSource& menu = MakeSource(0.2f);
    menu.ignoreListenerPause = true;
    music.Play();
    menu.Play();
    world.Step(0.1f);
    AudioListener::SetPause(true);
    EXPECT_TRUE(AudioListener::pause());
    // Two seconds pass, ten times the clip length: music stays at 0.1 s, while menu needs just 0.1
    // s more to end.
    for (int i = 0; i < 20; ++i) world.Step(0.1f);
    EXPECT_TRUE(music.isPlaying());  // frozen, not stopped
    EXPECT_NEAR(music.time(), 0.1f, 1e-4f);
    EXPECT_FALSE(menu.isPlaying());  // ignores the pause
    AudioListener::SetPause(false);
    world.Step(0.05f);
    EXPECT_TRUE(music.isPlaying());
    // music goes on from 0.1 s: the step above took it to 0.15 s, and this one to 0.21 s, past its
    // end at 0.2 s.
    world.Step(0.06f);
    EXPECT_FALSE(music.isPlaying());
}

TEST_F(AudioSourceTest, ListenerIsTheFirstEnabledInSceneOrder) {
    EXPECT_EQ(AudioListener::Current(), nullptr);
    GameObject& a = GameObject::Create("CamA");
    AudioListener& la = a.AddComponent<AudioListener>();
    GameObject& b = GameObject::Create("CamB");
    AudioListener& lb = b.AddComponent<AudioListener>();
    EXPECT_EQ(AudioListener::Current(), &la);
    la.SetEnabled(false);
    EXPECT_EQ(AudioListener::Current(), &lb);
    // The object goes off before the component comes back on, which leaves an enabled listener on
    // an inactive object; it must be passed over.
    a.SetActive(false);
    la.SetEnabled(true);
    EXPECT_EQ(AudioListener::Current(), &lb);
}

TEST_F(AudioSourceTest, CopiesOfASourcePlayOnlyOnceAttached) {
    // Built directly and not through GameObject::Create, so the prototype is not in the world.
    // Nothing sets playOnAwake here, so the copy starts by the default.
    auto prototype = std::make_unique<GameObject>("Crash");
    AudioSource& p = prototype->AddComponent<AudioSource>();
    p.clip = Clip(0.3f);
    EXPECT_FALSE(p.isPlaying());  // a template's prototype never plays
    GameObject& copy = Instantiate(*prototype);
    AudioSource* s = copy.GetComponent<AudioSource>();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_EQ(s->clip, p.clip);
}

}  // namespace
}  // namespace platform::test
