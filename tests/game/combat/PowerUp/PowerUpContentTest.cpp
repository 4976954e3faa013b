// The power-up pick-ups and effects as the content makes them, and their development scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "cars/AI/AllyAI.h"
#include "cars/AI/EnemyAI.h"
#include "cars/Driving/DestroyTimer.h"
#include "cars/Driving/EnemyCarControl.h"
#include "cars/PlayerScript/Health.h"
#include "combat/PUManager/PowerUpManager.h"
#include "combat/PowerUp/FireStain.h"
#include "combat/PowerUp/HealtBoost.h"
#include "combat/PowerUp/OilStain.h"
#include "combat/PowerUp/OnTrigger404.h"
#include "combat/PowerUp/OnTriggerAllyAI.h"
#include "combat/PowerUp/OnTriggerBowling.h"
#include "combat/PowerUp/OnTriggerCorazza.h"
#include "combat/PowerUp/OnTriggerEMP.h"
#include "combat/PowerUp/OnTriggerFire.h"
#include "combat/PowerUp/OnTriggerLunarGravity.h"
#include "combat/PowerUp/OnTriggerOil.h"
#include "combat/PowerUp/OnTriggerStella.h"
#include "common/MatchObject.h"
#include "match/ModeManagers.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Assets.h"
#include "platform/data/Content.h"
#include "platform/data/Json.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/Renderer.h"
#include "tests/support/CombatRig.h"

namespace {

using namespace platform;
using namespace combattest;

// Most tests read template prototypes without putting them in the world. Those about references
// between parts or about whole scenes instantiate or load into the world member. A new fixture
// object is made for each test, so nothing placed in that world carries over.
class PowerUpContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLayers();
        // The cache belongs to a shared instance that outlives the fixture, so it is emptied here
        // to keep templates loaded by an earlier test from being handed to this one.
        AssetLibrary::Instance().ClearCache();
        RegisterTemplateLoader();
    }
    static TemplateRef Load(const std::string& name) {
        // The library returns a general asset reference. The cast gives null if the name leads to
        // something that is not a Template.
        return std::dynamic_pointer_cast<Template>(
            AssetLibrary::Instance().Load(Template::kKind, Value(name)));
    }
    // The temporary reference from Load is gone once this returns, so the result relies on the
    // asset library still holding the template. Clearing the cache in the middle of a test would
    // break that.
    static const GameObject& Prototype(const std::string& name) { return *Load(name)->prototype; }
    /// A pick-up's root: its tag, "Ignore Raycast", and a trigger of radius 1.5.
    static void ExpectPickUpRoot(const GameObject& pickUp, const char* tag) {
        EXPECT_EQ(pickUp.tag(), tag);
        EXPECT_EQ(pickUp.layer(), Layers::NameToLayer("Ignore Raycast"));
        const auto* trigger = pickUp.GetComponent<SphereCollider>();
        // A failed ASSERT returns from this helper only, and the calling test carries on with its
        // own checks. That is also why the helper has to return void.
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger);
        EXPECT_FLOAT_EQ(trigger->radius, 1.5f);
    }
    World world;
};

TEST_F(PowerUpContentTest, TheTimedPickUpsCarryTheirEffectAndTwoSoundsOnTheirTaggedRoot) {
    struct Case {
        const char* name;
        const char* tag;
        const char* effect;
    };
    for (const Case& c :
         {Case{"PU_Armour", "PowerUpCorazza", "FX_Shield"}, Case{"PU_Star", "PowerUpStella", "FX_Star"},
          Case{"PU_404", "PowerUp404", "FX_404"}}) {
        SCOPED_TRACE(c.name);
        const GameObject& pickUp = Prototype(std::string("pickups/") + c.name);
        ExpectPickUpRoot(pickUp, c.tag);
        // The three pick-ups are read through the TimedPickUp part they share, so one loop serves
        // them all. The concrete script of each is checked after the loop.
        const auto* timed = pickUp.GetComponent<TimedPickUp>();
        ASSERT_NE(timed, nullptr);
        // Both the reference and its prototype are asserted because the lines below dereference
        // them. An ASSERT here ends the whole test, not just this row.
        ASSERT_TRUE(timed->effetto && timed->effetto->prototype);
        EXPECT_EQ(timed->effetto->prototype->name(), c.effect);
        EXPECT_TRUE(timed->audio1 && timed->audio2);
        // The content leaves funcA empty: a template that arrives with it already set fails here.
        EXPECT_FALSE(timed->funcA);
        const GameObject& effect = *timed->effetto->prototype;
        EXPECT_TRUE(effect.GetComponentsInChildren<Collider>(true).empty()) << "an effect pushes nothing";
        EXPECT_FALSE(effect.GetComponentsInChildren<MeshRenderer>(true).empty()) << "a bubble or glow to see";
    }
    EXPECT_NE(Prototype("pickups/PU_Armour").GetComponent<OnTriggerCorazza>(), nullptr);
    EXPECT_NE(Prototype("pickups/PU_Star").GetComponent<OnTriggerStella>(), nullptr);
    EXPECT_NE(Prototype("pickups/PU_404").GetComponent<OnTrigger404>(), nullptr);
}

TEST_F(PowerUpContentTest, TheHealthPickUpHasItsModelShadowSoundSourceAndHealSound) {
    // A real copy is needed here, not the prototype, because the test is about where the copy's
    // mesh and shadow references point.
    GameObject& pickUp = Instantiate(Load("pickups/PU_Health"));
    ExpectPickUpRoot(pickUp, "HealtBoost");
    const auto* boost = pickUp.GetComponent<HealtBoost>();
    ASSERT_NE(boost, nullptr);
    ASSERT_TRUE(boost->mesh);
    ASSERT_TRUE(boost->shadow);
    EXPECT_NE(boost->mesh.Get(), boost->shadow.Get());
    // Compares addresses: a reference still pointing into the template would have the prototype as
    // its root, and taking this pick-up would then hide the wrong model.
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
    // The car starts below full health, since a player at full health passes the health pick-up
    // without taking it.
    EXPECT_FLOAT_EQ(car->GetComponent<Health>()->health.CurrentVal(), 60.0f);
    GameObject* armour = GameObject::Find("PU_Armour");
    ASSERT_NE(armour, nullptr);
    // The distance is signed, so this also checks the direction: the armour lies between 9.5 and
    // 10.5 further along z than the car, never behind it.
    EXPECT_NEAR(armour->transform().position().z - car->transform().position().z, 10.0f, 0.5f);
    GameObject* wall = GameObject::Find("Wall");
    ASSERT_NE(wall, nullptr);
    EXPECT_EQ(wall->tag(), "NotWalkable");
    EXPECT_NE(GameObject::Find("PU_Health"), nullptr);
}

TEST_F(PowerUpContentTest, TheOilAndFirePickUpsHandOutTheirSidesStainsWhichSitOnIgnoreRaycast) {
    struct Case {
        const char* name;
        const char* tag;
        const char* stain;
        const char* enemyStain;
    };
    for (const Case& c : {Case{"PU_Oil", "PowerUpOil", "OilStain", "OilStain_Enemy"},
                          Case{"PU_Fire", "PowerUpFire", "FireStain", "FireStain_Enemy"}}) {
        SCOPED_TRACE(c.name);
        const GameObject& pickUp = Prototype(std::string("pickups/") + c.name);
        ExpectPickUpRoot(pickUp, c.tag);
        const auto* dropped = pickUp.GetComponent<DroppedPickUp>();
        ASSERT_NE(dropped, nullptr);
        EXPECT_TRUE(dropped->audio1 && dropped->audio2);
        // The oil and fire scripts name their stain fields differently, so both are copied here,
        // the player's in slot 0 and the enemy's in slot 1, and the checks below are written once.
        TemplateRef stains[2];
        if (const auto* oil = pickUp.GetComponent<OnTriggerOil>()) {
            stains[0] = oil->oil;
            stains[1] = oil->oilEnemyAI;
        } else {
            const auto* fire = pickUp.GetComponent<OnTriggerFire>();
            ASSERT_NE(fire, nullptr);
            stains[0] = fire->stain;
            stains[1] = fire->enemyStain;
        }
        for (const TemplateRef& stain : stains) ASSERT_TRUE(stain && stain->prototype);
        EXPECT_EQ(stains[0]->prototype->name(), c.stain);
        EXPECT_EQ(stains[1]->prototype->name(), c.enemyStain);
        for (const TemplateRef& stain : stains) {
            const GameObject& root = *stain->prototype;
            EXPECT_EQ(root.layer(), Layers::NameToLayer("Ignore Raycast"));
            // Walks the direct children only. The root was checked above, and a part nested deeper
            // would not be looked at.
            for (int i = 0; i < root.transform().childCount(); ++i) {
                const GameObject& part = root.transform().GetChild(i).gameObject();
                EXPECT_EQ(part.layer(), Layers::NameToLayer("Ignore Raycast")) << part.name();
            }
            const auto colliders = root.GetComponentsInChildren<Collider>(true);
            // The count is asserted before front() is read, as front() on an empty list is
            // undefined. Exactly one also rules out a second, solid collider hidden on a child.
            ASSERT_EQ(colliders.size(), 1u);
            EXPECT_TRUE(colliders.front()->isTrigger);
            EXPECT_FALSE(root.GetComponentsInChildren<MeshRenderer>(true).empty()) << "a stain to see";
        }
    }
    // The oil stain: a disc of radius 2.5, 2 m high, so that it reaches the body colliders.
    for (const char* name : {"stains/OilStain", "stains/OilStain_Enemy"}) {
        SCOPED_TRACE(name);
        const GameObject& oil = Prototype(name);
        const auto* disc = oil.GetComponent<MeshCollider>();
        ASSERT_NE(disc, nullptr);
        // All three start at 0, so the height is measured with y = 0 included. Vertices from -1 to
        // 1 or from 0 to 2 give 2, but a disc floating from 1 to 3 gives 3 - 0 = 3 and fails.
        float reach = 0.0f, low = 0.0f, high = 0.0f;
        for (const Vector3& v : disc->vertices) {
            // The reach is taken in the ground plane, leaving y out: a vertex at x 1.5 and z 2.0
            // counts as 2.5 whatever its height.
            reach = std::max(reach, std::hypot(v.x, v.z));
            low = std::min(low, v.y);
            high = std::max(high, v.y);
        }
        EXPECT_NEAR(reach, 2.5f, 1e-3f);
        EXPECT_NEAR(high - low, 2.0f, 1e-3f);
        const auto* script = oil.GetComponent<OilStain>();
        ASSERT_NE(script, nullptr);
        // The script's radius is a field of its own, 5.0 where the collider's disc reaches 2.5, so
        // changing one does not change the other.
        EXPECT_FLOAT_EQ(script->radius, 5.0f);
        EXPECT_FLOAT_EQ(script->timeToDestruction, 10.0f);
        EXPECT_FLOAT_EQ(script->tempo, 10.0f);
    }
    EXPECT_NE(Prototype("stains/FireStain").GetComponent<FireStain>(), nullptr);
    EXPECT_NE(Prototype("stains/FireStain_Enemy").GetComponent<FireStain>(), nullptr);
}

TEST_F(PowerUpContentTest, TheBowlingPickUpThrowsTwentyKiloBallsAndTheAllyCarPickUpOffersBothBlueCars) {
    const GameObject& bowling = Prototype("pickups/PU_Bowling");
    ExpectPickUpRoot(bowling, "PowerUpBowling");
    const auto* balls = bowling.GetComponent<OnTriggerBowling>();
    ASSERT_NE(balls, nullptr);
    EXPECT_TRUE(balls->audio1 && balls->audio2);
    ASSERT_TRUE(balls->bowling && balls->bowling->prototype);
    const GameObject& ball = *balls->bowling->prototype;
    EXPECT_EQ(ball.name(), "BowlingBall");
    // A plain tag on the ball: code that looks objects up by a pick-up or car tag will not find
    // it.
    EXPECT_EQ(ball.tag(), "Untagged");
    EXPECT_EQ(ball.layer(), Layers::NameToLayer("Projectile"));
    const auto* body = ball.GetComponent<Rigidbody>();
    ASSERT_NE(body, nullptr) << "the throw needs a rigid body at the root";
    EXPECT_FLOAT_EQ(body->mass, 20.0f);
    const auto* sphere = ball.GetComponent<SphereCollider>();
    ASSERT_NE(sphere, nullptr);
    // A solid sphere, unlike the pick-up's own trigger, so the 20 kg body collides with what it
    // meets.
    EXPECT_FALSE(sphere->isTrigger);
    EXPECT_FLOAT_EQ(sphere->radius, 0.5f);
    // This is a closed list: giving the ball or one of its children a script, a timer or a sound
    // source fails here until the type is added below.
    for (const Component* part : ball.GetComponentsInChildren<Component>(true)) {
        const std::string type = part->TypeName();
        EXPECT_TRUE(type == "Rigidbody" || type == "SphereCollider" || type == "MeshRenderer")
            << type << ": the ball acts by its physics alone";
    }

    const GameObject& allyCar = Prototype("pickups/PU_AllyCar");
    ExpectPickUpRoot(allyCar, "PowerUpAllyAI");
    const auto* cars = allyCar.GetComponent<OnTriggerAllyAI>();
    ASSERT_NE(cars, nullptr);
    EXPECT_TRUE(cars->audio1 && cars->audio2);
    // The size is asserted first because the loop below indexes both entries.
    ASSERT_EQ(cars->allyCarPrefabs.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const TemplateRef& car = cars->allyCarPrefabs[i];
        ASSERT_TRUE(car && car->prototype);
        // The order in the list is part of the check: entry 0 has to be Ally0 and entry 1 Ally1.
        EXPECT_EQ(car->prototype->name(), "Ally" + std::to_string(i));
        EXPECT_EQ(car->prototype->tag(), "Ally");
        EXPECT_NE(car->prototype->GetComponent<Rigidbody>(), nullptr);
        ASSERT_NE(car->prototype->GetComponent<AllyAI>(), nullptr);
        EXPECT_TRUE(car->prototype->GetComponent<AllyAI>()->enabled()) << "it drives once launched";
    }
    // This is the single reference, not the list above it. The content leaves it empty, and a car
    // set here would be fixed before any grant.
    EXPECT_FALSE(cars->allyCarPrefab) << "drawn at each grant";
}

TEST_F(PowerUpContentTest, TheEmpAndLunarPickUpsCarryTheArenaSkyTheirOwnSkyAndAnEffectTheItemRemoves) {
    struct Case {
        const char* name;
        const char* tag;
        const char* effect;
        const char* sky;
    };
    for (const Case& c : {Case{"PU_EMP", "PowerUpEMP", "FX_EMP", "Sky_EMP"},
                          Case{"PU_Lunar", "PowerUpLunarGravity", "FX_Lunar", "Sky_Moon"}}) {
        SCOPED_TRACE(c.name);
        const GameObject& pickUp = Prototype(std::string("pickups/") + c.name);
        ExpectPickUpRoot(pickUp, c.tag);
        // SkyPickUp is the part both pick-ups share, and it holds two skies: the one to go back to
        // and the one shown during the effect. The concrete scripts are checked after the loop.
        const auto* sky = pickUp.GetComponent<SkyPickUp>();
        ASSERT_NE(sky, nullptr);
        ASSERT_TRUE(sky->effetto && sky->effetto->prototype);
        EXPECT_EQ(sky->effetto->prototype->name(), c.effect);
        EXPECT_TRUE(sky->effetto->prototype->GetComponentsInChildren<DestroyTimer>(true).empty())
            << "the item removes it at the effect end";
        EXPECT_TRUE(sky->effetto->prototype->GetComponentsInChildren<Collider>(true).empty());
        ASSERT_TRUE(sky->skyboxOriginale && sky->skyboxEMP);
        EXPECT_EQ(sky->skyboxOriginale->name, "Sky_Arena") << "the one sky every arena shares";
        // In both rows the field is skyboxEMP, so for the lunar pick-up it holds Sky_Moon.
        EXPECT_EQ(sky->skyboxEMP->name, c.sky);
        EXPECT_EQ(sky->skyboxEMP->shader, "sky");
        EXPECT_TRUE(sky->audio1 && sky->audio2);
    }
    EXPECT_NE(Prototype("pickups/PU_EMP").GetComponent<OnTriggerEMP>(), nullptr);
    EXPECT_NE(Prototype("pickups/PU_Lunar").GetComponent<OnTriggerLunarGravity>(), nullptr);
}

// Works in two halves: the first reads the scene files as text without loading them, the second
// loads one scene over a changed gravity and sky to see that the values in the file are applied.
TEST_F(PowerUpContentTest, EveryMatchSceneStartsUnderTheArenaSkyAtNormalGravityWhateverCameBefore) {
    const Value index = ReadJsonFile(Content::Path("scenes/index.json"));
    int matchScenes = 0;
    for (const auto& [scene, file] : index.AsObject()) {
        const Value text = ReadJsonFile(Content::Path("scenes/" + file.AsString()));
        bool hasMatchObject = false;
        for (const Value& object : text.Find("objects")->AsArray()) {
            const Value* name = object.Find("name");
            // A scene counts as a match scene when one of its objects is named RaceManager.
            // Objects may lack a name, so the pointer and the type are checked before the text is
            // read.
            if (name != nullptr && name->IsString() && name->AsString() == "RaceManager")
                hasMatchObject = true;
        }
        if (!hasMatchObject) continue;
        SCOPED_TRACE(scene);
        ++matchScenes;
        ASSERT_NE(text.Find("gravity"), nullptr);
        // Compared as compact text, so the match is exact: an extra key, another order or a value
        // written differently fails even if it would load the same.
        EXPECT_EQ(ToJson(*text.Find("gravity"), false), "[0,-9.81,0]");
        ASSERT_NE(text.Find("sky"), nullptr);
        EXPECT_EQ(ToJson(*text.Find("sky"), false), R"({"material":"Sky_Arena"})");
    }
    // Guards against a loop that checks nothing: if the match object were renamed, every scene
    // would be skipped and the checks above would pass unseen. At least 21 scenes have to be
    // found.
    EXPECT_GT(matchScenes, 20);
    // A lunar gravity and its sky left over from the last match: the load puts both back.
    Physics::SetGravity({0.0f, -1.62f, 0.0f});
    // The sky is changed by hand along with gravity, so the checks after the load cannot pass
    // merely because the defaults were never touched.
    RenderSettings::SetSkybox(Material::Find("Sky_Moon"));
    SceneManager::LoadSceneNow("WeaponTest_Lunar");
    EXPECT_EQ(Physics::gravity(), Vector3(0.0f, -9.81f, 0.0f));
    ASSERT_TRUE(RenderSettings::skybox());
    EXPECT_EQ(RenderSettings::skybox()->name, "Sky_Arena");
}

TEST_F(PowerUpContentTest,
       TheEmpAndLunarScenesHaveTwoDrivingEnemiesAndTheDeathMatchOneOnlyEmpsEveryTwoSeconds) {
    for (const char* scene : {"WeaponTest_EMP", "WeaponTest_Lunar"}) {
        SCOPED_TRACE(scene);
        SceneManager::LoadSceneNow(scene);
        EXPECT_TRUE(match::ComputerCarsTakePickUps()) << "only the input tables";
        GameObject* car = GameObject::FindWithTag(names::kPlayer);
        ASSERT_NE(car, nullptr);
        // The scene name is wrapped in a std::string because == between two const char pointers
        // compares addresses, not letters.
        GameObject* pickUp = GameObject::FindWithTag(
            std::string(scene) == "WeaponTest_EMP" ? "PowerUpEMP" : "PowerUpLunarGravity");
        ASSERT_NE(pickUp, nullptr);
        EXPECT_NEAR(pickUp->transform().position().z - car->transform().position().z, 10.0f, 0.5f);
        for (const char* name : {"Enemy0", "Enemy1"}) {
            GameObject* enemy = GameObject::Find(name);
            ASSERT_NE(enemy, nullptr) << name;
            // The AI decides and the car control drives, so both have to be enabled for the enemy
            // to move.
            EXPECT_TRUE(enemy->GetComponent<EnemyAI>()->enabled());
            EXPECT_TRUE(enemy->GetComponent<EnemyCarControl>()->enabled());
        }
        EXPECT_NE(GameObject::Find("Path"), nullptr);
    }
    SceneManager::LoadSceneNow("DeathMatchTest_EMP");
    // The same answer as in the two scenes above but for another reason: those have no match
    // manager to say no, while here a deathmatch manager is present.
    EXPECT_TRUE(match::ComputerCarsTakePickUps()) << "a deathmatch: computer cars take pick-ups";
    GameObject* match = GameObject::Find(names::kRaceManager);
    ASSERT_NE(match, nullptr);
    EXPECT_NE(match->GetComponent<RaceManager_DeathMatch>(), nullptr);
    const auto* spawner = GameObject::Find("PowerUps")->GetComponent<PowerUpManager>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_FLOAT_EQ(spawner->timeToWait, 2.0f);
    // With a single entry in the list, whatever the spawner draws is PU_EMP. The size is asserted
    // before front() is read.
    ASSERT_EQ(spawner->powerUps.size(), 1u);
    EXPECT_EQ(spawner->powerUps.front()->prototype->name(), "PU_EMP");
}

TEST_F(PowerUpContentTest, TheDroppedItemScenesHaveTheirPickUpAheadAndADrivingEnemyBehindOnThePath) {
    struct Case {
        const char* scene;
        const char* pickUpTag;
    };
    for (const Case& c :
         {Case{"WeaponTest_Oil", "PowerUpOil"}, Case{"WeaponTest_Fire", "PowerUpFire"},
          Case{"WeaponTest_Bowling", "PowerUpBowling"}, Case{"WeaponTest_AllyCar", "PowerUpAllyAI"}}) {
        const char* scene = c.scene;
        SCOPED_TRACE(scene);
        SceneManager::LoadSceneNow(scene);
        EXPECT_TRUE(match::ComputerCarsTakePickUps()) << "only the input tables";
        GameObject* car = GameObject::FindWithTag(names::kPlayer);
        GameObject* enemy = GameObject::Find("Enemy0");
        ASSERT_NE(car, nullptr);
        ASSERT_NE(enemy, nullptr);
        GameObject* pickUp = GameObject::FindWithTag(c.pickUpTag);
        ASSERT_NE(pickUp, nullptr);
        EXPECT_NEAR(pickUp->transform().position().z - car->transform().position().z, 10.0f, 0.5f);
        // The subtraction is turned round here, car minus enemy, so a positive 15 means behind.
        // With the pick-up 10 ahead of the car, the enemy starts about 25 from it.
        EXPECT_NEAR(car->transform().position().z - enemy->transform().position().z, 15.0f, 0.5f);
        EXPECT_TRUE(enemy->GetComponent<EnemyAI>()->enabled());
        EXPECT_TRUE(enemy->GetComponent<EnemyCarControl>()->enabled());
        EXPECT_NE(GameObject::Find("Path"), nullptr);
    }
}

TEST_F(PowerUpContentTest, TheStealthSceneHoldsThePickUpAheadOfTheCarAndTwoDrivingEnemiesOnTheDesertLoop) {
    SceneManager::LoadSceneNow("WeaponTest_Stealth");
    EXPECT_TRUE(match::ComputerCarsTakePickUps()) << "only the input tables";
    GameObject* car = GameObject::FindWithTag(names::kPlayer);
    ASSERT_NE(car, nullptr);
    GameObject* pickUp = GameObject::Find("PU_404");
    ASSERT_NE(pickUp, nullptr);
    EXPECT_NE(pickUp->GetComponent<OnTrigger404>(), nullptr);
    // PU_404 has to be there without the gun pick-up, so the car cannot pick up a PU_Gun on its
    // way.
    EXPECT_EQ(GameObject::Find("PU_Gun"), nullptr);
    EXPECT_NEAR(pickUp->transform().position().z - car->transform().position().z, 10.0f, 0.5f);
    GameObject* loop = GameObject::Find(names::kPath);
    ASSERT_NE(loop, nullptr);
    // The count ties the scene to its loop: adding or removing a child of the path object fails
    // here, even if the enemies could still drive it.
    EXPECT_EQ(loop->children().size(), 32u);
    for (const char* name : {"Enemy0", "Enemy1"}) {
        SCOPED_TRACE(name);
        GameObject* enemy = GameObject::Find(name);
        ASSERT_NE(enemy, nullptr);
        // Being enabled at load matters for the scene's purpose: an enemy that never chased would
        // show no difference once the stealth begins.
        EXPECT_TRUE(enemy->GetComponent<EnemyAI>()->enabled()) << "it chases until the stealth";
        EXPECT_TRUE(enemy->GetComponent<EnemyCarControl>()->enabled());
    }
}

}  // namespace
