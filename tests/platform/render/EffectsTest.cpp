/*
 * Runs particles, trails, skid marks and scene-wide render values without a window, and checks
 * them through counts and stored values instead of pixels. Time moves only when a test calls
 * world.Step, so each expected count follows from the number and length of the steps. The objects
 * live in the fixture's World. The last test instead drives the static render settings through
 * scene loads, and reads some results back from the world's own render system.
 */
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/Json.h"
#include "platform/render/Effects.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"

namespace platform::test {
namespace {

// GoogleTest builds a new fixture for each test, so no particles, trails or marks carry over from
// one to the next.
class EffectsTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(EffectsTest, ABurstLivesItsLifetimeAndEndsTheSystem) {
    GameObject& o = GameObject::Create("Sparks");
    // The object is switched off while the fields are filled in. Added to an active object, the
    // system could start playing with its default values before the burst is described.
    o.SetActive(false);
    ParticleSystem& p = o.AddComponent<ParticleSystem>();
    p.looping = false;
    // With no steady emission, every particle counted below comes from the burst.
    p.emissionRate = 0.0f;
    p.burstCount = 12;
    p.startLifetime = 0.5f;
    p.duration = 0.1f;
    o.SetActive(true);  // plays on awake
    EXPECT_TRUE(p.isPlaying());
    EXPECT_EQ(p.particleCount(), 12);
    // 10 steps make 0.2 s: past the duration of 0.1 s, so emission is over, but short of the 0.5 s
    // lifetime, so all 12 are still there.
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    EXPECT_EQ(p.particleCount(), 12);
    EXPECT_FALSE(p.isEmitting());
    // The total is now 30 x 0.02 = 0.6 s, beyond the lifetime. With emission ended and no particle
    // left, a system that doesn't loop must stop by itself.
    for (int i = 0; i < 20; ++i) world.Step(0.02f);
    EXPECT_EQ(p.particleCount(), 0);
    EXPECT_FALSE(p.isPlaying());
    EXPECT_FALSE(p.IsAlive());
}

TEST_F(EffectsTest, EmissionFollowsTheRateUntilStopped) {
    GameObject& o = GameObject::Create("Smoke");
    ParticleSystem& p = o.AddComponent<ParticleSystem>();
    p.emissionRate = 50.0f;
    p.startLifetime = 10.0f;
    p.startSpeed = 1.0f;
    p.gravityModifier = 1.0f;
    for (int i = 0; i < 50; ++i) world.Step(0.02f);
    // 50 per second for 50 x 0.02 = 1 s gives 50, and the 10 s lifetime means none has died yet.
    // The margin of 1 covers rounding in the summed fractions.
    EXPECT_NEAR(p.particleCount(), 50, 1);
    for (const auto& particle : p.particles()) EXPECT_LT(particle.velocity.y, 1.0f);  // falling
    // Stop ends emission only: the particles already out live on, which is why IsAlive stays true.
    p.Stop();
    const int count = p.particleCount();
    world.Step(0.02f);
    EXPECT_EQ(p.particleCount(), count);
    EXPECT_TRUE(p.IsAlive());
    p.maxParticles = count;
    p.Play();
    // At 50 per second this half-second step would add about 25 particles, but the cap already
    // equals the present count.
    world.Step(0.5f);
    EXPECT_EQ(p.particleCount(), count);  // capped
}

TEST_F(EffectsTest, TrailsRecordRecentPositionsOnly) {
    GameObject& o = GameObject::Create("Nitro");
    TrailRenderer& t = o.AddComponent<TrailRenderer>();
    // Chosen between two multiples of the 0.1 s step, so rounding in the summed ages can't decide
    // whether a point still counts.
    t.time = 0.55f;
    t.minVertexDistance = 0.5f;
    for (int i = 0; i < 10; ++i) {
        o.transform().SetPosition({0.0f, 0.0f, static_cast<float>(i)});
        world.Step(0.1f);
    }
    // Ten points were laid, each 1 m on and so past the 0.5 m minimum. Those aged 0, 0.1, 0.2,
    // 0.3, 0.4 and 0.5 s are within 0.55 s, which makes 6.
    EXPECT_EQ(t.positionCount(), 6);  // points up to half a second old
    EXPECT_EQ(t.points().back().position, Vector3(0.0f, 0.0f, 9.0f));
    world.Step(0.1f);  // standing still adds nothing
    EXPECT_EQ(t.positionCount(), 5);
    // Switching off emission doesn't clear the trail; the remaining points fade by age during the
    // next second.
    t.emitting = false;
    for (int i = 0; i < 10; ++i) world.Step(0.1f);
    EXPECT_EQ(t.positionCount(), 0);
}

// AddSkidMark returns the index of the new mark, and the caller hands it back with the next one to
// continue the strip; -1 starts a new strip. Each wheel keeps its own index, so the two strips
// share one buffer without being joined to each other.
TEST_F(EffectsTest, SkidMarksJoinPerWheelAndForgetOverwrittenOnes) {
    GameObject& o = GameObject::Create("Skidmarks");
    SkidMarks& s = o.AddComponent<SkidMarks>();
    s.maxMarks = 4;
    int left = s.AddSkidMark({0, 0, 0}, {0, 1, 0}, 1.0f, -1);
    const int first = left;
    left = s.AddSkidMark({0, 0, 1}, {0, 1, 0}, 1.0f, left);
    EXPECT_FALSE(s.Joined(first));
    EXPECT_TRUE(s.Joined(left));
    // The mark was given at y = 0 and is stored slightly above it, so it doesn't lie in the same
    // plane as the road.
    EXPECT_NEAR(s.marks()[static_cast<std::size_t>(left)].position.y, s.groundOffset, 1e-6f);
    int right = s.AddSkidMark({2, 0, 0}, {0, 1, 0}, 0.5f, -1);
    right = s.AddSkidMark({2, 0, 1}, {0, 1, 0}, 0.5f, right);
    EXPECT_EQ(s.markCount(), 4);
    // The ring is full: the next mark takes the oldest place, and the mark joined to it lets go.
    const int newest = s.AddSkidMark({0, 0, 2}, {0, 1, 0}, 1.0f, left);
    EXPECT_EQ(newest, first);
    EXPECT_TRUE(s.Joined(newest));
    // The mark at left had been joined to the one in slot first. That slot now holds the newest
    // mark, and drawing the old link would stretch a strip to the wrong place.
    EXPECT_FALSE(s.Joined(left));
    EXPECT_EQ(s.markCount(), 4);
}

TEST_F(EffectsTest, SceneValuesSetTheSkyAndALoadResetsIt) {
    RenderSystem& render = world.GetOrAddSystem<RenderSystem>();
    // Read before any scene is loaded, as the value that later loads have to return to.
    const Color defaultSky = RenderSettings::skyColor();
    world.ReplaceScene("A", {},
                       ParseJson(R"({"sky": [0.1, 0.2, 0.3, 1], "ambient": [0.5, 0.5, 0.5, 1],
                                             "sun": {"direction": [0, -1, 0]}})",
                                 "a.json"));
    EXPECT_EQ(RenderSettings::skyColor(), (Color{0.1f, 0.2f, 0.3f, 1.0f}));
    EXPECT_EQ(RenderSettings::ambientLight(), (Color{0.5f, 0.5f, 0.5f, 1.0f}));
    EXPECT_EQ(RenderSettings::sunDirection(), Vector3(0.0f, -1.0f, 0.0f));
    // A plain colour as "sky" sets skyColor alone and creates no sky material.
    EXPECT_EQ(RenderSettings::skybox(), nullptr);

    world.ReplaceScene(
        "B", {},
        ParseJson(R"({"sky": {"material": {"shader": "sky", "colors": {"_SkyTint": [0, 0, 1, 1]}}}})",
                  "b.json"));
    ASSERT_NE(RenderSettings::skybox(), nullptr);
    EXPECT_EQ(RenderSettings::skybox()->GetColor("_SkyTint"), (Color{0.0f, 0.0f, 1.0f, 1.0f}));
    // Scene B names a material and no colour, so the colour of scene A must be gone.
    EXPECT_EQ(RenderSettings::skyColor(), defaultSky);

    // Swapped at run time (the EMP effect), and back to the scene's value at the next load.
    RenderSettings::SetSkybox(Material::Create("TestSkyEmp", {1.0f, 0.0f, 1.0f, 1.0f}, "sky"));
    EXPECT_EQ(RenderSettings::skybox()->name, "TestSkyEmp");
    // An empty Value stands for a scene without render data; loading it still has to clear the sky
    // set at run time.
    world.ReplaceScene("C", {}, Value());
    EXPECT_EQ(RenderSettings::skybox(), nullptr);

    RenderPipeline::SetRenderScale(0.5f);
    EXPECT_EQ(render.renderScale, 0.5f);
    // A scale of 0 would leave no pixels to draw into; it is raised to the lower limit of 0.1.
    RenderPipeline::SetRenderScale(0.0f);
    EXPECT_EQ(RenderPipeline::renderScale(), 0.1f);
    RenderPipeline::SetDepthTextureEnabled(false);
    EXPECT_FALSE(RenderPipeline::depthTextureEnabled());

    // Headless: a screenshot request is dropped with a reason.
    render.RequestScreenshot(::testing::TempDir() + "/never.png");
    world.Step(0.02f);
    EXPECT_FALSE(render.screenshotPending());
    EXPECT_EQ(render.screenshotsWritten(), 0);
    EXPECT_EQ(render.screenshotError(), "no window");
}

}  // namespace
}  // namespace platform::test
