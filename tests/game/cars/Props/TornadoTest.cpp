// The roaming tornado, seeded: each leg's target and length come from the world's generator, the
// leg ends on its target after |offset| / speed seconds measured from the start point, and the
// next leg begins 0.1 s later; a pause holds it.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cars/Props/TornadoScript.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/World.h"
#include "platform/fx/Easing.h"

namespace {

using namespace platform;

constexpr float kDt = 0.01f;
constexpr std::uint64_t kSeed = 42;

struct Leg {
    Vector3 target;
    float seconds;
};

/// The legs a tornado at start with this radius and speed draws from a generator seeded so.
std::vector<Leg> ExpectedLegs(Vector3 start, float radius, float speed, int count) {
    RandomGenerator random(kSeed);
    std::vector<Leg> legs;
    for (int i = 0; i < count; ++i) {
        const float dx = random.Range(-radius, radius);
        const float dz = random.Range(-radius, radius);
        const Vector3 offset{dx, 0.0f, dz};
        legs.push_back({start + offset, math::Length(offset) / speed});
    }
    return legs;
}

TEST(TornadoTest, EachLegEndsOnItsTargetAfterItsOffsetOverTheSpeedAndTheNextFollowsATenthLater) {
    World world;
    Random::InitState(kSeed);
    const Vector3 start{5.0f, 0.0f, -7.0f};
    GameObject& tornado = GameObject::Create("Tornado");
    tornado.transform().SetPosition(start);
    auto& script = tornado.AddComponent<TornadoScript>();
    script.movementRadius = 4.0f;  // short legs keep the test quick; the rule is the same
    script.movementSpeed = 0.5f;
    const std::vector<Leg> legs = ExpectedLegs(start, 4.0f, 0.5f, 3);

    world.Step(kDt);  // the first leg starts in this frame
    double legStart = world.time();
    for (const Leg& leg : legs) {
        SCOPED_TRACE(leg.seconds);
        Transform& t = tornado.transform();
        const Vector3 from = t.position();
        bool halfWay = false;
        while (t.position() != leg.target && world.time() < legStart + leg.seconds + 1.0) {
            world.Step(kDt);
            const double progress = (world.time() - legStart) / leg.seconds;
            if (halfWay || progress < 0.5) continue;
            halfWay = true;  // on the sine curve, with the time measured from the start point's offset
            const Vector3 expected =
                from + (leg.target - from) * EaseValue(Ease::EaseInOutSine, static_cast<float>(progress));
            EXPECT_LT(math::Distance(t.position(), expected), 1e-3f);
        }
        const double arrived = world.time();
        EXPECT_NEAR(arrived, legStart + leg.seconds, 1.5 * kDt) << "on the target after |offset| / speed";
        while (t.position() == leg.target && world.time() < arrived + 1.0) world.Step(kDt);
        // A tween moves from the frame after the one that started it.
        const double next = world.time() - kDt;
        EXPECT_NEAR(next, arrived + TornadoScript::kPauseBetweenLegs, 1.5 * kDt)
            << "the next leg 0.1 s later";
        legStart = next;
    }
    EXPECT_NEAR(math::Length(script.transform().position() - start), 0.0f, 4.0f * std::sqrt(2.0f));
}

TEST(TornadoTest, ThePartDefaultsAndAPauseHoldsTheMove) {
    World world;
    Random::InitState(kSeed);
    GameObject& tornado = GameObject::Create("Tornado");
    auto& script = tornado.AddComponent<TornadoScript>();
    EXPECT_FLOAT_EQ(script.movementRadius, 30.0f);
    EXPECT_FLOAT_EQ(script.movementSpeed, 0.5f);
    EXPECT_EQ(script.movementEaseType, Ease::EaseInOutSine);
    for (int i = 0; i < 300; ++i) world.Step(kDt);
    const Vector3 held = tornado.transform().position();
    EXPECT_GT(math::Length(held), 0.01f);
    world.SetTimeScale(0.0f);
    for (int i = 0; i < 300; ++i) world.Step(kDt);
    EXPECT_EQ(tornado.transform().position(), held);
    world.SetTimeScale(1.0f);
    for (int i = 0; i < 20000; ++i) {
        world.Step(kDt);
        const Vector3 p = tornado.transform().position();
        ASSERT_LE(std::fabs(p.x), 30.0f + 1e-3f);
        ASSERT_LE(std::fabs(p.z), 30.0f + 1e-3f);
        ASSERT_EQ(p.y, 0.0f);
    }
}

}  // namespace
