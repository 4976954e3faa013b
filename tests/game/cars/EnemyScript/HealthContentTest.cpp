// The health content: the HUD bars, the health components on every car template, the bars above
// the computer cars, the one body collider of each car, and the explosion and wreck templates.
#include <gtest/gtest.h>

#include <string>

#include "cars/EnemyScript/AllyHealth.h"
#include "cars/EnemyScript/AllyHealthBar.h"
#include "cars/EnemyScript/EnemyHealth.h"
#include "cars/EnemyScript/EnemyHealthBar.h"
#include "cars/EnemyScript/Respawn.h"
#include "cars/PlayerScript/Health.h"
#include "cars/PlayerScript/P2_Health.h"
#include "platform/core/Assets.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"
#include "platform/physics/WheelCollider.h"
#include "tests/support/HealthRig.h"

namespace {

using namespace platform;

// Reads the real content folder below the source directory, so an edit to a template or scene
// there can fail these tests without any code change. The world member is constructed before SetUp
// runs, so there is a world for the objects a test makes.
class HealthContentTest : public ::testing::Test {
protected:
    void SetUp() override { Content::Open(std::string(CARCOMBAT_SOURCE_DIR) + "/content"); }
    // Gives the shared template itself, whose prototype holds the values as stored. Make builds a
    // live copy from it, on which the effects of being enabled already show.
    static TemplateRef Load(const std::string& name) {
        return std::dynamic_pointer_cast<Template>(AssetLibrary::Instance().Load("template", Value(name)));
    }
    static GameObject& Make(const std::string& name) { return Instantiate(Load(name)); }
    /// Solid body colliders in the tree (not triggers, not wheels).
    static int SolidColliders(const GameObject& o) {
        int n = 0;
        for (const Collider* c : o.GetComponentsInChildren<Collider>(true)) {
            // The || binds tighter than the ?:, so a trigger or a wheel adds 0 and any other
            // collider adds 1. A car with four wheel colliders, one trigger and one body box
            // therefore counts 1.
            n += c->isTrigger || dynamic_cast<const WheelCollider*>(c) != nullptr ? 0 : 1;
        }
        return n;
    }
    World world;
};

// Runs the same checks on both HUD templates and streams the HUD's name into the messages, to tell
// which one failed. The ASSERT lines leave the whole test at once, because the lines after them go
// through the pointer just checked.
TEST_F(HealthContentTest, BothHudsCarryTheHealthBarOnMask) {
    for (const char* hud : {"ui/HUD", "ui/HUD_P2"}) {
        GameObject& root = Make(hud);
        Transform* mask = root.transform().Find("Mask");
        ASSERT_NE(mask, nullptr) << hud;
        auto* bar = mask->gameObject().GetComponent<BarScript>();
        ASSERT_NE(bar, nullptr) << hud;
        ASSERT_TRUE(bar->content) << hud;
        EXPECT_EQ(bar->content->gameObject().name(), "HealthFill") << hud;
        EXPECT_EQ(bar->content->type, ImageType::Filled) << hud;
        ASSERT_TRUE(bar->textValue) << hud;
        EXPECT_EQ(bar->textValue->text, "HP:100") << hud;
        EXPECT_EQ(bar->lerpSpeed, 5) << hud;
    }
}

// Looks at the prototypes without making cars, so it sees the stored state: health switched off,
// with current and maximum both already at 100. The scene test at the end covers the enabled
// state.
TEST_F(HealthContentTest, PlayerCarsCarryTheirHealthSwitchedOff) {
    for (const char* name : {"cars/Car0", "cars/Car1", "cars/Car2"}) {
        const GameObject& car = *Load(name)->prototype;
        const auto* health = car.GetComponent<Health>();
        ASSERT_NE(health, nullptr) << name;
        EXPECT_FALSE(health->enabled()) << name;
        EXPECT_FLOAT_EQ(health->health.maxVal, 100.0f) << name;
        EXPECT_FLOAT_EQ(health->health.currentVal, 100.0f) << name;
        EXPECT_EQ(health->frag, 10) << name;
        // Both references have to be set before the names of their prototypes are read below.
        ASSERT_TRUE(health->explosion && health->prefab) << name;
        EXPECT_EQ(health->explosion->prototype->name(), "CarExplosion") << name;
        EXPECT_EQ(health->prefab->prototype->name(), "CarWreck") << name;
        EXPECT_NE(car.GetComponent<Respawn>(), nullptr) << name;
        EXPECT_EQ(SolidColliders(car), 1) << name;
    }
    // The second player's car uses another component type with other field names, and its maximum
    // sits on the component rather than inside the health value. Health must be absent, or the car
    // would hold two separate healths.
    const GameObject& two = *Load("cars/Car0_P2")->prototype;
    const auto* health = two.GetComponent<P2_Health>();
    ASSERT_NE(health, nullptr);
    EXPECT_FALSE(health->enabled());
    EXPECT_EQ(health->fragP2, 10);
    EXPECT_FLOAT_EQ(health->maxVal, 100.0f);
    EXPECT_FLOAT_EQ(health->healthP2.currentVal, 100.0f);
    EXPECT_TRUE(health->explosion && health->prefab);
    EXPECT_EQ(two.GetComponent<Health>(), nullptr);
    EXPECT_NE(two.GetComponent<Respawn>(), nullptr);
    EXPECT_EQ(SolidColliders(two), 1);
}

// Needs live cars, because current health is filled and the bar subscribes while a car is being
// made. Boss0 shows that the fill follows the car's own maximum, 300, and not a fixed 100.
TEST_F(HealthContentTest, ComputerCarsCarryHealthAndABarThatListens) {
    struct Case {
        const char* name;
        bool red;
        int maxHealth;
    };
    const Case cases[] = {{"cars/Enemy0", true, 100}, {"cars/Enemy1", true, 100}, {"cars/Enemy2", true, 100},
                          {"cars/Boss0", true, 300},  {"cars/Ally0", false, 100}, {"cars/Ally1", false, 100}};
    for (const Case& c : cases) {
        GameObject& car = Make(c.name);
        // EnemyHealth* and AllyHealth* have no common type of their own, so one arm is cast to the
        // shared base and the other converts to it. A missing component stays null through the
        // cast and is caught by the ASSERT.
        ComputerCarHealth* health = c.red ? static_cast<ComputerCarHealth*>(car.GetComponent<EnemyHealth>())
                                          : car.GetComponent<AllyHealth>();
        ASSERT_NE(health, nullptr) << c.name;
        EXPECT_EQ(health->maxHealth, c.maxHealth) << c.name;
        EXPECT_EQ(health->currentHealth, c.maxHealth) << c.name;  // filled when enabled
        EXPECT_FLOAT_EQ(health->frag, 1.0f) << c.name;
        EXPECT_TRUE(health->explosion && health->prefab) << c.name;
        EXPECT_NE(car.GetComponent<Respawn>(), nullptr) << c.name;
        // One solid collider, on the body; none on the root.
        EXPECT_EQ(SolidColliders(car), 1) << c.name;
        EXPECT_EQ(car.GetComponent<Collider>(), nullptr) << c.name;
        Transform* holder = car.transform().Find("HealthBar");
        ASSERT_NE(holder, nullptr) << c.name;
        GameObject& barObject = holder->gameObject();
        EXPECT_EQ(barObject.tag(), "Untagged") << c.name;
        EXPECT_EQ(barObject.GetComponentsInChildren<Collider>(true).size(), 0u) << c.name;
        auto* canvas = barObject.GetComponent<Canvas>();
        ASSERT_NE(canvas, nullptr) << c.name;
        EXPECT_TRUE(canvas->isWorldSpace()) << c.name;
        ComputerCarHealthBar* bar =
            c.red ? static_cast<ComputerCarHealthBar*>(barObject.GetComponent<EnemyHealthBar>())
                  : barObject.GetComponent<AllyHealthBar>();
        ASSERT_NE(bar, nullptr) << c.name;
        EXPECT_FLOAT_EQ(bar->updateSpeedSeconds, 0.2f) << c.name;
        ASSERT_TRUE(bar->foregroundImage) << c.name;
        EXPECT_EQ(bar->foregroundImage->type, ImageType::Filled) << c.name;
        // No frame has been stepped in this test, so the bar must already have subscribed during
        // instantiation.
        EXPECT_EQ(health->OnHealthPctChanged.handlerCount(), 2u) << c.name;  // the empty one and the bar
    }
    // The cars of all six cases are still in the world here, so one pass checks every bar.
    int canvases = 0;
    world.ForEachObject([&](GameObject& o) {
        canvases += o.name() == "Canvas" ? 1 : 0;
        return true;
    });
    EXPECT_EQ(canvases, 0);  // no car's bar takes the menu root's name
}

TEST_F(HealthContentTest, AKnockedOutCarLeavesTheExplosionForASecondAndTheWreckForTwoAndAHalf) {
    GameObject& car = Make("cars/Enemy0");
    car.transform().SetPosition({5.0f, 1.0f, 5.0f});
    world.Step(0.02f);
    // Takes exactly the full 100 health of Enemy0, which knocks it out with nothing left over.
    car.GetComponent<EnemyHealth>()->ModifyHealth(-100, false);
    world.Step(0.02f);
    EXPECT_EQ(GameObject::Find("Enemy0"), nullptr);
    GameObject* wreck = GameObject::Find("CarWreck");
    ASSERT_NE(wreck, nullptr);
    // Triggers and inactive children count too: the wreck has no collider at all, so it cannot
    // block the cars still driving.
    EXPECT_TRUE(wreck->GetComponentsInChildren<Collider>(true).empty());
    EXPECT_NE(GameObject::Find("CarExplosion"), nullptr);
    // With the frame above this makes 51 frames, or 1.02 s, since the knock-out: just past the
    // explosion's second and well short of the wreck's 2.5 s.
    for (int i = 0; i < 50; ++i) world.Step(0.02f);
    EXPECT_EQ(GameObject::Find("CarExplosion"), nullptr);
    EXPECT_NE(GameObject::Find("CarWreck"), nullptr);
    // Now 127 frames, or 2.54 s, since the knock-out. The wreck's 2.5 s take 125, which leaves two
    // frames to spare.
    for (int i = 0; i < 76; ++i) world.Step(0.02f);
    EXPECT_EQ(GameObject::Find("CarWreck"), nullptr);
}

TEST_F(HealthContentTest, TheAiScenesStartThePlayersHealthOnTheHudBar) {
    for (const char* scene : {"AITest", "AITest_Ram"}) {
        SceneManager::LoadSceneNow(scene);
        world.Step(0.02f);
        auto* health = GameObject::FindWithTag("Player")->GetComponent<Health>();
        ASSERT_NE(health, nullptr) << scene;
        EXPECT_TRUE(health->enabled()) << scene;
        ASSERT_TRUE(health->health.bar) << scene;
        EXPECT_EQ(health->health.bar->gameObject().Path(), "/_UI/Mask") << scene;
    }
    // The ram scene's enemy stands: its driver and vehicle model are off.
    GameObject* enemy = GameObject::Find("Enemy0");
    // The ram scene comes last in the list above, so it is the one still loaded here. Reordering
    // the list would point these checks at the wrong scene.
    ASSERT_NE(enemy, nullptr);
    for (Component* c : {detail::FindComponentByTypeName(*enemy, "EnemyAI"),
                         detail::FindComponentByTypeName(*enemy, "EnemyCarControl")}) {
        ASSERT_NE(c, nullptr);
        EXPECT_FALSE(c->enabled()) << c->TypeName();
    }
}

}  // namespace
