// The power-up pick-ups and effects as the content makes them, and their development scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "cars/PlayerScript/Health.h"
#include "combat/PowerUp/HealtBoost.h"
#include "combat/PowerUp/OnTriggerCorazza.h"
#include "combat/PowerUp/OnTriggerStella.h"
#include "common/MatchObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"
#include "platform/render/Renderer.h"
#include "tests/support/CombatRig.h"

namespace {

using namespace platform;
using namespace combattest;

class PowerUpContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLayers();
        AssetLibrary::Instance().ClearCache();
        RegisterTemplateLoader();
    }
    static TemplateRef Load(const std::string& name) {
        return std::dynamic_pointer_cast<Template>(
            AssetLibrary::Instance().Load(Template::kKind, Value(name)));
    }
    static const GameObject& Prototype(const std::string& name) { return *Load(name)->prototype; }
    /// A pick-up's root: its tag, "Ignore Raycast", and a trigger of radius 1.5.
    static void ExpectPickUpRoot(const GameObject& pickUp, const char* tag) {
        EXPECT_EQ(pickUp.tag(), tag);
        EXPECT_EQ(pickUp.layer(), Layers::NameToLayer("Ignore Raycast"));
        const auto* trigger = pickUp.GetComponent<SphereCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger);
        EXPECT_FLOAT_EQ(trigger->radius, 1.5f);
    }
    World world;
};

TEST_F(PowerUpContentTest, TheArmourAndTheStarCarryTheirEffectAndTwoSoundsOnTheirTaggedRoot) {
    struct Case {
        const char* name;
        const char* tag;
        const char* effect;
    };
    for (const Case& c :
         {Case{"PU_Armour", "PowerUpCorazza", "FX_Shield"}, Case{"PU_Star", "PowerUpStella", "FX_Star"}}) {
        SCOPED_TRACE(c.name);
        const GameObject& pickUp = Prototype(std::string("pickups/") + c.name);
        ExpectPickUpRoot(pickUp, c.tag);
        const auto* timed = pickUp.GetComponent<TimedPickUp>();
        ASSERT_NE(timed, nullptr);
        ASSERT_TRUE(timed->effetto && timed->effetto->prototype);
        EXPECT_EQ(timed->effetto->prototype->name(), c.effect);
        EXPECT_TRUE(timed->audio1 && timed->audio2);
        EXPECT_FALSE(timed->funcA);
        const GameObject& effect = *timed->effetto->prototype;
        EXPECT_TRUE(effect.GetComponentsInChildren<Collider>(true).empty()) << "an effect pushes nothing";
        EXPECT_FALSE(effect.GetComponentsInChildren<MeshRenderer>(true).empty()) << "a bubble or glow to see";
    }
    EXPECT_NE(Prototype("pickups/PU_Armour").GetComponent<OnTriggerCorazza>(), nullptr);
    EXPECT_NE(Prototype("pickups/PU_Star").GetComponent<OnTriggerStella>(), nullptr);
}

TEST_F(PowerUpContentTest, TheHealthPickUpHasItsModelShadowSoundSourceAndHealSound) {
    GameObject& pickUp = Instantiate(Load("pickups/PU_Health"));
    ExpectPickUpRoot(pickUp, "HealtBoost");
    const auto* boost = pickUp.GetComponent<HealtBoost>();
    ASSERT_NE(boost, nullptr);
    ASSERT_TRUE(boost->mesh);
    ASSERT_TRUE(boost->shadow);
    EXPECT_NE(boost->mesh.Get(), boost->shadow.Get());
    EXPECT_EQ(&boost->mesh->gameObject().root(), &pickUp) << "its own renderers, not the template's";
    EXPECT_TRUE(boost->audio1);
    EXPECT_NE(pickUp.GetComponent<AudioSource>(), nullptr);
    EXPECT_FALSE(boost->isDeathMatch);
}

TEST_F(PowerUpContentTest, ThePowerSceneHoldsTheArmourAWallAndTheHealthPickUpWithTheCarAt60) {
    SceneManager::LoadSceneNow("WeaponTest_Power");
    EXPECT_TRUE(match::ComputerCarsTakePickUps()) << "only the input tables";
    GameObject* car = GameObject::FindWithTag(names::kPlayer);
    ASSERT_NE(car, nullptr);
    EXPECT_FLOAT_EQ(car->GetComponent<Health>()->health.CurrentVal(), 60.0f);
    GameObject* armour = GameObject::Find("PU_Armour");
    ASSERT_NE(armour, nullptr);
    EXPECT_NEAR(armour->transform().position().z - car->transform().position().z, 10.0f, 0.5f);
    GameObject* wall = GameObject::Find("Wall");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->tag(), "NotWalkable");
    EXPECT_NE(GameObject::Find("PU_Health"), nullptr);
}

}  // namespace
