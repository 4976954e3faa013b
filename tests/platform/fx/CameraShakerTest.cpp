/*
 * Checks that a camera shake is added on top of the object's own pose and taken off again without
 * a trace. The world is stepped in fixed frames and the camera's local pose is read after each
 * step, where the shake is visible; components reading it in Update must see the pose without the
 * shake. The shake draws on the world's random generator, so a seed fixes its course.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/World.h"
#include "platform/fx/CameraShaker.h"

namespace platform::test {
namespace {

constexpr float kDt = 0.02f;

// Moves its object a little every frame, as a follow rig moves its camera.
class Drift : public Component {
public:
    float largestSideways = 0.0f;  // what game code saw of the shake: nothing
    void Update() override {
        const Vector3 p = transform().localPosition();
        // Read before the move below, which changes z alone. Sideways movement seen here could
        // therefore come just from a shake that was not taken off before Update.
        largestSideways = std::max({largestSideways, std::fabs(p.x), std::fabs(p.y)});
        transform().SetLocalPosition(p + Vector3(0.0f, 0.0f, 0.1f));
    }
};

// The local pose of the camera after one step. The defaults are the origin and no rotation, with
// the quaternion's w given first.
struct Sample {
    Vector3 position{0.0f};
    Quaternion rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// A blast near the player: magnitude 4, roughness 4, one second in and one out.
std::vector<Sample> RunBlastShake(std::uint64_t seed, int frames) {
    World world;
    // Seeded before the shake is requested, so that its random draws depend on nothing but the
    // seed. Each run has a World of its own and passes no state to the next.
    world.random().Seed(seed);
    GameObject& camera = GameObject::Create("MainCamera");
    camera.transform().SetLocalPosition({0.0f, 2.0f, -5.0f});
    CameraShaker::On(camera).ShakeOnce(4.0f, 4.0f, 1.0f, 1.0f);
    std::vector<Sample> samples;
    for (int i = 0; i < frames; ++i) {
        world.Step(kDt);
        // Index f holds the pose after step f + 1, that is, at 0.02 (f + 1) seconds.
        samples.push_back({camera.transform().localPosition(), camera.transform().localRotation()});
    }
    return samples;
}

TEST(CameraShakerTest, AShakeFadesInAndOutAndLeavesTheCameraExactlyAtRest) {
    const std::vector<Sample> samples = RunBlastShake(7, 120);
    const Vector3 rest{0.0f, 2.0f, -5.0f};
    auto offset = [&](int frame) {
        return math::Distance(samples[static_cast<std::size_t>(frame)].position, rest);
    };
    float early = 0.0f;
    float peak = 0.0f;
    float late = 0.0f;
    // The three windows cover the first 0.2 s, the 0.4 s around full strength at 1 s, and the end
    // of the fade-out. The largest offset in each is used because a shake may swing through rest
    // in any single frame.
    for (int f = 0; f < 10; ++f) early = std::max(early, offset(f));
    for (int f = 40; f < 60; ++f) peak = std::max(peak, offset(f));
    for (int f = 90; f < 99; ++f) late = std::max(late, offset(f));
    EXPECT_GT(peak, 0.05f) << "at full strength the camera moves visibly";
    // Each axis can move by at most 4 x 0.1 = 0.4, so the distance is at most the diagonal, 0.4 x
    // sqrt(3), or about 0.693.
    EXPECT_LE(peak, 4.0f * 0.1f * std::sqrt(3.0f) + 1e-4f) << "never beyond magnitude x influence";
    EXPECT_LT(early, peak) << "it fades in";
    EXPECT_LT(late, peak) << "and out";
    // Two seconds of shake: from the 100th frame on the camera is back where it was, exactly.
    for (int f = 100; f < 120; ++f) {
        EXPECT_EQ(samples[static_cast<std::size_t>(f)].position, rest) << "frame " << f;
        EXPECT_EQ(samples[static_cast<std::size_t>(f)].rotation, Quaternion(1.0f, 0.0f, 0.0f, 0.0f))
            << "frame " << f;
    }
}

TEST(CameraShakerTest, TheSameSeedShakesTheSameWay) {
    const std::vector<Sample> a = RunBlastShake(42, 60);
    const std::vector<Sample> b = RunBlastShake(42, 60);
    const std::vector<Sample> c = RunBlastShake(43, 60);
    bool sameAsB = true;
    bool sameAsC = true;
    for (std::size_t i = 0; i < a.size(); ++i) {
        sameAsB = sameAsB && a[i].position == b[i].position && a[i].rotation == b[i].rotation;
        // One differing position is enough to tell the seeds apart, so rotation is not compared
        // here.
        sameAsC = sameAsC && a[i].position == c[i].position;
    }
    EXPECT_TRUE(sameAsB);
    EXPECT_FALSE(sameAsC);
}

TEST(CameraShakerTest, TheOwnersOwnMotionIsKeptAndGameCodeSeesTheRestPose) {
    World world;
    GameObject& camera = GameObject::Create("MainCamera");
    Drift& drift = camera.AddComponent<Drift>();
    CameraShaker& shaker = CameraShaker::On(camera);
    // A second call to On returns the shaker that is already there instead of adding another.
    EXPECT_EQ(&CameraShaker::On(camera), &shaker) << "one shaker per object";
    shaker.ShakeOnce(2.0f, 3.0f, 0.1f, 0.3f);
    float largestShake = 0.0f;
    // The shake lasts 0.1 + 0.3 = 0.4 s, or 20 frames. The other ten run without it, so the pose
    // at the end is the drift alone.
    for (int i = 0; i < 30; ++i) {
        world.Step(kDt);
        largestShake = std::max(largestShake, std::fabs(camera.transform().localPosition().x));
    }
    EXPECT_GT(largestShake, 0.01f) << "drawing sees the shake";
    EXPECT_EQ(drift.largestSideways, 0.0f) << "game code sees the rest pose";
    EXPECT_FALSE(shaker.IsShaking());
    // Thirty frames of drift, none lost or doubled by the shake put on and taken off.
    EXPECT_NEAR(camera.transform().localPosition().z, 3.0f, 1e-4f);
    EXPECT_NEAR(camera.transform().localPosition().x, 0.0f, 1e-5f);
    EXPECT_NEAR(camera.transform().localPosition().y, 0.0f, 1e-5f);
}

TEST(CameraShakerTest, SwitchingTheShakerOffEndsItsShakesAtRest) {
    World world;
    GameObject& camera = GameObject::Create("MainCamera");
    CameraShaker& shaker = CameraShaker::On(camera);
    // With no fade-in the shakes show after a single step, and with five seconds of fade-out they
    // cannot have ended by themselves when the shaker is switched off.
    shaker.ShakeOnce(4.0f, 4.0f, 0.0f, 5.0f);
    shaker.ShakeOnce(1.0f, 1.0f, 0.0f, 5.0f);
    world.Step(kDt);
    EXPECT_EQ(shaker.ShakeCount(), 2u);
    EXPECT_NE(camera.transform().localPosition(), Vector3(0.0f));
    // No step follows before the checks: switching off must drop the shakes and restore the rest
    // pose at once.
    shaker.SetEnabled(false);
    EXPECT_FALSE(shaker.IsShaking());
    EXPECT_EQ(camera.transform().localPosition(), Vector3(0.0f));
    EXPECT_EQ(camera.transform().localRotation(), Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
    shaker.ShakeOnce(4.0f, 4.0f, 0.0f, 5.0f);
    shaker.SetEnabled(true);
    world.Step(kDt);
    EXPECT_FALSE(shaker.IsShaking()) << "a shake asked while off is not kept for later";
    EXPECT_EQ(camera.transform().localPosition(), Vector3(0.0f));
}

}  // namespace
}  // namespace platform::test
