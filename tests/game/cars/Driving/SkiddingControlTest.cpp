// A wheel's skid trail and sound: made under the wheel, left on the ground under the shared holder
// for 3.5 s, and the holder made again once it is gone.
#include <gtest/gtest.h>

#include "cars/Driving/SkiddingControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/World.h"

namespace {

using namespace platform;

class SkiddingControlTest : public ::testing::Test {
protected:
    SkiddingControl& Wheel(const char* name = "FL") {
        GameObject& car = GameObject::Create(std::string("Car") + name);
        car.transform().SetPosition({3.0f, 1.0f, 0.0f});
        GameObject& wheel = GameObject::Create(name, &car.transform());
        wheel.transform().SetLocalPosition({-0.85f, 0.0f, 1.35f});
        wheel.AddComponent<WheelCollider>().radius = 0.35f;
        wheel.AddComponent<AudioSource>();
        auto& skid = wheel.AddComponent<SkiddingControl>();
        skid.SkidTrailPrefab = trail;
        world.Step(0.02f);
        return skid;
    }
    int Trails() const {
        int n = 0;
        world.ForEachObject([&](GameObject& o) {
            n += o.name() == "SkidTrail" ? 1 : 0;
            return true;
        });
        return n;
    }

    World world;
    TemplateRef trail = [] {
        auto t = std::make_shared<Template>();
        t->prototype = std::make_unique<GameObject>("SkidTrail");
        return t;
    }();
};

TEST_F(SkiddingControlTest, ATrailHangsUnderTheWheelUntilItEndsThenStaysThreeAndAHalfSeconds) {
    SkiddingControl& skid = Wheel();
    ASSERT_TRUE(SkiddingControl::skidTrailsDetachedParent);
    EXPECT_EQ(SkiddingControl::skidTrailsDetachedParent->gameObject().name(), "Skid Trails - Detached");
    skid.EmitTyreSmoke();
    skid.EmitTyreSmoke();  // one trail while skidding
    EXPECT_TRUE(skid.skidding());
    EXPECT_EQ(Trails(), 1);
    Transform& t = *skid.m_SkidTrail;
    EXPECT_EQ(t.parent(), &skid.transform());
    EXPECT_EQ(t.localPosition(), Vector3(0.0f, -0.35f, 0.0f));
    const Vector3 where = t.position();

    skid.EndSkidTrail();
    EXPECT_FALSE(skid.skidding());
    EXPECT_EQ(t.parent(), SkiddingControl::skidTrailsDetachedParent.Get());
    EXPECT_NEAR(math::Distance(t.position(), where), 0.0f, 1e-5f);
    skid.EndSkidTrail();                              // nothing more to end
    for (int i = 0; i < 170; ++i) world.Step(0.02f);  // 3.4 s
    EXPECT_EQ(Trails(), 1);
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    EXPECT_EQ(Trails(), 0);
}

TEST_F(SkiddingControlTest, EveryWheelSharesOneHolderAndANewSceneMakesItAgain) {
    SkiddingControl& a = Wheel("FL");
    const Transform* holder = SkiddingControl::skidTrailsDetachedParent.Get();
    Wheel("FR");
    EXPECT_EQ(SkiddingControl::skidTrailsDetachedParent.Get(), holder);
    int holders = 0;
    world.ForEachObject([&](GameObject& o) {
        holders += o.name() == "Skid Trails - Detached" ? 1 : 0;
        return true;
    });
    EXPECT_EQ(holders, 1);
    EXPECT_TRUE(a.m_WheelCollider);
    world.Clear();
    EXPECT_FALSE(SkiddingControl::skidTrailsDetachedParent);
    Wheel("RL");
    EXPECT_TRUE(SkiddingControl::skidTrailsDetachedParent);
}

TEST_F(SkiddingControlTest, TheSoundFlagFollowsPlayAndStop) {
    SkiddingControl& skid = Wheel();
    EXPECT_FALSE(skid.PlayingAudio());
    skid.PlayAudio();
    EXPECT_TRUE(skid.PlayingAudio());
    skid.StopAudio();
    EXPECT_FALSE(skid.PlayingAudio());
}

}  // namespace
