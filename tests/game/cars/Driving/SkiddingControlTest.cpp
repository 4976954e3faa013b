// A wheel's skid trail and sound: made under the wheel, left on the ground under the shared holder
// for 3.5 s, and the holder made again once it is gone.
#include <gtest/gtest.h>

#include "cars/Driving/DestroyTimerSkid.h"
#include "cars/Driving/SkiddingControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"

namespace {

using namespace platform;

// Builds one wheel at a time and works its skid effect by hand through EmitTyreSmoke, EndSkidTrail
// and the audio calls, with no car controller involved. Trails are counted by object name across
// the whole world, so a count covers those under a wheel and those already let go. The holder is a
// static of SkiddingControl: wheels share it, and it reads as unset once the world is cleared.
// World steps of 0.02 s are the clock that the clean-up times are measured with.
class SkiddingControlTest : public ::testing::Test {
protected:
    SkiddingControl& Wheel(const char* name = "FL") {
        GameObject& car = GameObject::Create(std::string("Car") + name);
        // Car and wheel both sit off the origin, so a trail that kept its local instead of its
        // world position on release would jump, and the distance check would see it.
        car.transform().SetPosition({3.0f, 1.0f, 0.0f});
        GameObject& wheel = GameObject::Create(name, &car.transform());
        wheel.transform().SetLocalPosition({-0.85f, 0.0f, 1.35f});
        wheel.AddComponent<WheelCollider>().radius = 0.35f;
        wheel.AddComponent<AudioSource>();
        auto& skid = wheel.AddComponent<SkiddingControl>();
        // The prefab is handed over before the step that starts the component. Tests read the
        // shared holder straight after this call, so the step has to stay in here.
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
    // One wheel radius (0.35) below the hub, where the tyre meets the ground.
    EXPECT_EQ(t.localPosition(), Vector3(0.0f, -0.35f, 0.0f));
    const Vector3 where = t.position();

    skid.EndSkidTrail();
    EXPECT_FALSE(skid.skidding());
    EXPECT_EQ(t.parent(), SkiddingControl::skidTrailsDetachedParent.Get());
    EXPECT_NEAR(math::Distance(t.position(), where), 0.0f, 1e-5f);
    skid.EndSkidTrail();                              // nothing more to end
    // 170 steps stop just short of 3.5 s; the ten after them reach 3.6 s, which leaves room for
    // the removal to land.
    for (int i = 0; i < 170; ++i) world.Step(0.02f);  // 3.4 s
    EXPECT_EQ(Trails(), 1);
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    EXPECT_EQ(Trails(), 0);
}

// The shipped trail carries its own clean-up, a DestroyTimerSkid that stays off while the trail
// hangs under its wheel and starts once the trail is let go.
TEST_F(SkiddingControlTest, ATrailWithItsOwnTimerRemovesItselfOnceLetGoAndNotBefore) {
    Content::LoadTables();
    // An asset cached earlier would otherwise be handed out here, perhaps with a changed timer,
    // since this test edits the loaded prototype in place.
    AssetLibrary::Instance().ClearCache();
    RegisterTemplateLoader();
    trail = std::dynamic_pointer_cast<Template>(
        AssetLibrary::Instance().Load(Template::kKind, Value("effects/SkidTrail")));
    ASSERT_TRUE(trail && trail->prototype);
    const auto* shipped = trail->prototype->GetComponent<DestroyTimerSkid>();
    ASSERT_NE(shipped, nullptr);
    EXPECT_FALSE(shipped->enabled());
    EXPECT_FLOAT_EQ(shipped->destroyTime, 3.5f);
    // A shorter timer than the 3.5 s rule shows which of the two removed the trail.
    trail->prototype->GetComponent<DestroyTimerSkid>()->destroyTime = 1.0f;

    SkiddingControl& skid = Wheel();
    skid.EmitTyreSmoke();
    // Three times the shortened timer of 1 s: had it been running, the trail would be gone by now.
    for (int i = 0; i < 150; ++i) world.Step(0.02f);  // 3 s of skidding
    EXPECT_EQ(Trails(), 1) << "the timer does not run while the trail hangs under the wheel";
    ASSERT_TRUE(skid.m_SkidTrail);
    skid.EndSkidTrail();
    for (int i = 0; i < 45; ++i) world.Step(0.02f);  // 0.9 s
    EXPECT_EQ(Trails(), 1);
    // 55 steps after release make 1.1 s, past the trail's own 1 s but far from 3.5 s, so the
    // general rule cannot be what removed it.
    for (int i = 0; i < 10; ++i) world.Step(0.02f);
    EXPECT_EQ(Trails(), 0) << "its own timer removed it";
}

TEST_F(SkiddingControlTest, EveryWheelSharesOneHolderAndANewSceneMakesItAgain) {
    SkiddingControl& a = Wheel("FL");
    const Transform* holder = SkiddingControl::skidTrailsDetachedParent.Get();
    Wheel("FR");
    EXPECT_EQ(SkiddingControl::skidTrailsDetachedParent.Get(), holder);
    // Counting by name also finds a second holder that was made but not stored in the static.
    int holders = 0;
    world.ForEachObject([&](GameObject& o) {
        holders += o.name() == "Skid Trails - Detached" ? 1 : 0;
        return true;
    });
    EXPECT_EQ(holders, 1);
    EXPECT_TRUE(a.m_WheelCollider);
    // Destroys the cars too, so neither a nor holder may be used after this.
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
