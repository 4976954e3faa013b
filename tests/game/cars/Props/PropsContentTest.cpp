// The prop content as shipped: each level's scenes carry their prop set, the crate breaks into its
// debris (boards that shrink or dissolve, gone after 3 s), the garage door opens and holds for an
// enemy at its trigger, and the bridge's dissolve material carries the amount its shader reads.
#include <gtest/gtest.h>

#include <string>

#include "cars/Driving/EnemyCarControl.h"
#include "cars/Props/DetritiScaleOut.h"
#include "cars/Props/Dissolve.h"
#include "cars/Props/DissolveDetriti.h"
#include "cars/Props/TornadoScript.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"
#include "platform/physics/PhysicsSystem.h"
#include "tests/game/cars/Props/PropsRig.h"

namespace {

using namespace platform;
using namespace propstest;

// Checks props loaded from the game's content instead of ones built in code. Scenes are loaded by
// name and their components counted; single props are instantiated from templates and run through
// their behaviour by stepping the world. SetUp has to prepare the layer tables and the template
// loader before any of this. The time-based checks rely on step counts of kDt, placed on either
// side of the moments when an effect starts or ends.
constexpr float kDt = 0.02f;

class PropsContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLogVerbose(false);
        LoadLayers();
        // Empties the cache so that a test does not reuse assets loaded by an earlier one in the
        // same process.
        AssetLibrary::Instance().ClearCache();
        RegisterTemplateLoader();
        world.GetOrAddSystem<PhysicsSystem>();
    }
    static TemplateRef Load(const std::string& name) {
        // The cast gives null for an asset that is not a Template.
        return std::dynamic_pointer_cast<Template>(
            AssetLibrary::Instance().Load(Template::kKind, Value(name)));
    }
    template <class T>
    static int Count() {
        // Counts objects that carry a T, not the components: an object with two of them adds one.
        int n = 0;
        World::Current().ForEachObject([&n](GameObject& o) {
            n += o.GetComponent<T>() != nullptr ? 1 : 0;
            return true;
        });
        return n;
    }
    World world;
};

TEST_F(PropsContentTest, EachLevelsScenesCarryItsPropSet) {
    struct Case {
        const char* level;
        int crates;
        int doors;
        int tornadoes;
        int bridges;
    };
    const Case cases[] = {{"Desert", 6, 0, 0, 0}, {"City", 0, 1, 1, 0}, {"Roundabout", 0, 0, 0, 1}};
    for (const Case& c : cases) {
        // The empty suffix is the level's plain scene, so the three levels make twelve scenes.
        for (const char* mode : {"", "_DeathMatch", "_MP", "_MP_DeathMatch"}) {
            const std::string scene = std::string(c.level) + mode;
            SCOPED_TRACE(scene);
            SceneManager::LoadSceneNow(scene);
            // Exact counts also show that the previous scene is gone: the first City scene must
            // have 0 crates right after a Desert scene with 6.
            EXPECT_EQ(Count<ObjectHitEffect>(), c.crates);
            EXPECT_EQ(Count<Garage>(), c.doors);
            EXPECT_EQ(Count<TornadoScript>(), c.tornadoes);
            EXPECT_EQ(Count<Dissolve>(), c.bridges);
        }
    }
}

TEST_F(PropsContentTest, TheCrateBreaksIntoBoardsThatShrinkOrDissolveAndAreGoneAfterThreeSeconds) {
    GameObject& crate = Instantiate(Load("props/Crate_Destructible"), {5.0f, 0.0f, 5.0f}, math::kIdentity);
    auto* prop = crate.GetComponent<ObjectHitEffect>();
    ASSERT_NE(prop, nullptr);
    world.Step(kDt);
    EXPECT_EQ(prop->currentHealth, 100);
    EXPECT_FLOAT_EQ(prop->frag, 1.0f);
    prop->ModifyHealth(-100);
    // The colliders are off as soon as ModifyHealth returns, while the debris is looked up only
    // after a further step.
    EXPECT_EQ(CollidersOn(*prop), 0);
    world.Step(kDt);
    GameObject* debris = GameObject::Find("Debris_Crate");
    ASSERT_NE(debris, nullptr);
    EXPECT_EQ(debris->transform().position(), Vector3(5.0f, 0.0f, 5.0f));
    auto* scaler = debris->GetComponent<DetritiScaleOut>();
    ASSERT_NE(scaler, nullptr);
    ASSERT_GE(static_cast<int>(debris->children().size()), scaler->nDetriti);
    // The first child stands for the shrinking boards and the last for the dissolving ones. Both
    // references point into the debris, so they may be used only until it disappears at 3 s.
    Transform& board = debris->children().front()->transform();
    GameObject& dissolving = *debris->children().back();
    ASSERT_NE(dissolving.GetComponent<DissolveDetriti>(), nullptr);
    // About 2.5 s after the break: the shrinking has run for 1 s and the dissolving for 1.5 s,
    // with the debris still there to inspect.
    for (int i = 0; i < static_cast<int>(2.5f / kDt); ++i) world.Step(kDt);
    EXPECT_LT(board.localScale().x, 0.5f) << "the boards shrink from 1.5 s on";
    const Material& drawn = dissolving.GetComponent<MeshRenderer>()->DrawnMaterial(0);
    EXPECT_TRUE(drawn.HasFloat(drawn.dissolveProperty)) << "the loose boards dissolve from 1 s on";
    EXPECT_EQ(drawn.dissolveProperty, "Vector1_B8352403");
    // Takes the total to about 3.1 s, past the end of the debris.
    for (int i = 0; i < static_cast<int>(0.6f / kDt); ++i) world.Step(kDt);
    EXPECT_EQ(GameObject::Find("Debris_Crate"), nullptr);
}

TEST_F(PropsContentTest, TheGarageDoorRollsUpForAnEnemyAtItsTriggerHoldsAndClosesWhenItLeaves) {
    healthtest::MakeMatch<void>();
    GameObject& door = Instantiate(Load("props/GarageDoor"), Vector3(0.0f), math::kIdentity);
    auto& enemy = healthtest::MakeCar<EnemyCarControl>("Enemy0", names::kEnemy, names::kEnemy, {0, 0.6f, 40});
    Transform& panel = *door.transform().Find("Panel");
    // Read before the first step, so it is the pose stored in the template, which the closed door
    // must return to exactly.
    const Vector3 shut = panel.localPosition();
    world.Step(kDt);
    enemy.transform().SetPosition({0.0f, 0.6f, 6.0f});  // in front of the door: its +z side
    for (int i = 0; i < 150; ++i) world.Step(kDt);
    EXPECT_LT(panel.localScale().y, 0.1f) << "rolled up";
    // The panel is 5 m high at scale 1 and scales about its centre, so this is its lower edge. A
    // centre at 4.85 m with scale 0.1, for example, gives 4.85 - 0.25 = 4.6 m.
    EXPECT_GT(panel.localPosition().y - 0.5f * 5.0f * panel.localScale().y, 4.5f) << "clear of a car";
    // A disabled animator shows that the door is being held, not just passing through the open
    // pose.
    EXPECT_FALSE(door.GetComponent<Animator>()->enabled());
    enemy.transform().SetPosition({0.0f, 0.6f, 40.0f});
    for (int i = 0; i < 300; ++i) world.Step(kDt);
    EXPECT_EQ(panel.localPosition(), shut);
    EXPECT_FLOAT_EQ(panel.localScale().y, 1.0f);
    EXPECT_EQ(door.GetComponent<Animator>()->currentState(), "Closed");
}

TEST_F(PropsContentTest, TheBridgeHidesItsWaterAndSwitchesToTheDissolveMaterial) {
    GameObject& bridge = Instantiate(Load("props/DissolveBridge"), Vector3(0.0f), math::kIdentity);
    auto* piece = bridge.GetComponent<Dissolve>();
    ASSERT_NE(piece, nullptr);
    // These references come from the content and are followed below, so a missing one has to stop
    // the test here.
    ASSERT_TRUE(piece->dissolve && piece->materialeOriginale && piece->meshAcqua);
    EXPECT_EQ(piece->dissolve->dissolveProperty, "Vector1_B8352403");
    EXPECT_EQ(piece->meshAcqua->name(), "Water");
    // The water is hidden only once the world has stepped, not by the instantiation alone.
    world.Step(kDt);
    EXPECT_FALSE(piece->meshAcqua->GetComponent<MeshRenderer>()->enabled());
    // The value is drawn at random, so only its range, both ends included, can be checked.
    EXPECT_GE(piece->secondiRandom, 30.0f);
    EXPECT_LE(piece->secondiRandom, 179.0f);
}

}  // namespace
