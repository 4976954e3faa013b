// Garage doors: who opens them in which mode, the animation event that holds the door open, and
// the leaving car that lets it go on.
#include <gtest/gtest.h>

#include <functional>

#include "cars/Driving/EnemyCarControl.h"
#include "match/ModeManagers.h"
#include "platform/physics/PhysicsSystem.h"
#include "tests/game/cars/Props/PropsRig.h"

namespace {

using namespace platform;
using namespace propstest;

// Drives a garage door with cars teleported into and out of its trigger, stepping a World by hand
// and reading the result as the height of the door's Panel child. The door comes from
// MakeGarageDoor, whose clip lifts the panel 3 m in one second, fires an event at the top and
// lowers it again. Each scenario first steps once with the car far off, so that the later move
// counts as an entry. Expected heights follow from steps times kDt: 20 steps are 0.4 s of clip.
constexpr float kDt = 0.02f;
// The middle of the door's trigger in x and z: the box is centred at z -3 and 4 m deep, so it
// spans -5 to -1.
constexpr Vector3 kInFront{0.0f, 0.5f, -3.0f};
constexpr Vector3 kAway{0.0f, 0.5f, -40.0f};

float PanelHeight(const Garage& door) {
    return door.transform().Find("Panel")->localPosition().y;
}

TEST(GarageTest, EnemiesAlwaysOpenTheDoorAndOtherCarsOnlyInTheSinglePlayerDeathMatch) {
    enum class Mode { NoManager, Survival, DeathMatch, TwoPlayerDeathMatch };
    struct Case {
        Mode mode;
        const char* tag;
        bool opens;
    };
    const Case cases[] = {
        {Mode::NoManager, names::kEnemy, true},
        {Mode::Survival, names::kEnemy, true},
        {Mode::DeathMatch, names::kEnemy, true},
        {Mode::TwoPlayerDeathMatch, names::kEnemy, true},
        {Mode::NoManager, names::kPlayerIgnore, false},
        {Mode::Survival, names::kPlayerIgnore, false},
        {Mode::DeathMatch, names::kPlayerIgnore, true},
        {Mode::DeathMatch, names::kAlly, true},
        {Mode::DeathMatch, names::kPlayerIgnore2, true},
        {Mode::TwoPlayerDeathMatch, names::kPlayerIgnore, false},
        {Mode::TwoPlayerDeathMatch, names::kAlly, false},
        {Mode::TwoPlayerDeathMatch, names::kPlayerIgnore2, false},
        {Mode::DeathMatch, names::kPlayer, false},  // a player car's root trigger
        {Mode::DeathMatch, "Untagged", false},
    };
    LoadLayers();
    for (const Case& c : cases) {
        // The mode appears in the trace as its enumerator's index, so 2 stands for DeathMatch.
        SCOPED_TRACE(std::string(c.tag) + " in mode " + std::to_string(static_cast<int>(c.mode)));
        World scene;
        scene.GetOrAddSystem<PhysicsSystem>();
        switch (c.mode) {
            case Mode::NoManager:
                healthtest::MakeMatch<void>();
                break;
            case Mode::Survival:
                healthtest::MakeMatch<RaceManager>();
                break;
            case Mode::DeathMatch:
                healthtest::MakeMatch<RaceManager_DeathMatch>();
                break;
            case Mode::TwoPlayerDeathMatch:
                healthtest::MakeMatch<MP_RaceManager_DeathMatch>();
                break;
        }
        Garage& door = MakeGarageDoor();
        // The tag under test is the third argument; the second stays "Untagged" so that it cannot
        // be what opens the door.
        auto& car = healthtest::MakeCar<EnemyCarControl>("Car", "Untagged", c.tag, kAway);
        scene.Step(kDt);
        car.transform().SetPosition(kInFront);
        // After 0.4 s the clip is still in its rising first second, so an opening door is above
        // 0.5 m while a shut one is still at 0.
        for (int i = 0; i < 20; ++i) scene.Step(kDt);
        EXPECT_EQ(PanelHeight(door) > 0.5f, c.opens);
        scene.Clear();
    }
}

TEST(GarageTest, TheEventHoldsTheDoorOpenUntilACarLeavesTheTrigger) {
    LoadLayers();
    World world;
    world.GetOrAddSystem<PhysicsSystem>();
    healthtest::MakeMatch<void>();
    Garage& door = MakeGarageDoor();
    auto* animator = door.GetComponent<Animator>();
    auto& enemy = healthtest::MakeCar<EnemyCarControl>("Enemy0", names::kEnemy, names::kEnemy, kAway);
    world.Step(kDt);
    enemy.transform().SetPosition(kInFront);
    for (int i = 0; i < 100; ++i) world.Step(kDt);  // 2 s: long past the event at 1 s
    EXPECT_FALSE(animator->enabled()) << "the event switched the door's animator off";
    // The event sits on the same 1 s mark as the 3 m key, so a held panel stands at the top.
    // Without the hold, the 2 s clip would have brought it down by now.
    EXPECT_NEAR(PanelHeight(door), 3.0f, 1e-4f);
    EXPECT_EQ(animator->currentState(), "Door_Open");

    enemy.transform().SetPosition(kAway);
    world.Step(kDt);
    world.Step(kDt);
    EXPECT_TRUE(animator->enabled());
    for (int i = 0; i < 30; ++i) world.Step(kDt);
    EXPECT_LT(PanelHeight(door), 2.5f) << "the door goes on with its clip and closes";
    // With the steps above this makes 72, or 1.44 s, more than the one second of clip left after
    // the event.
    for (int i = 0; i < 40; ++i) world.Step(kDt);
    EXPECT_NEAR(PanelHeight(door), 0.0f, 1e-4f);
    EXPECT_EQ(animator->currentState(), "Closed");
}

TEST(GarageTest, APauseHoldsTheOpeningDoor) {
    LoadLayers();
    World world;
    world.GetOrAddSystem<PhysicsSystem>();
    healthtest::MakeMatch<void>();
    Garage& door = MakeGarageDoor();
    auto& enemy = healthtest::MakeCar<EnemyCarControl>("Enemy0", names::kEnemy, names::kEnemy, kAway);
    world.Step(kDt);
    enemy.transform().SetPosition(kInFront);
    for (int i = 0; i < 20; ++i) world.Step(kDt);
    const float height = PanelHeight(door);
    // The door must be caught mid-lift: one at rest at 0 or 3 m would pass the comparison below
    // without the pause doing anything.
    ASSERT_GT(height, 0.1f);
    ASSERT_LT(height, 2.9f);
    world.SetTimeScale(0.0f);
    // At normal speed these 2 s would carry the door to the top.
    for (int i = 0; i < 100; ++i) world.Step(kDt);
    EXPECT_FLOAT_EQ(PanelHeight(door), height);
}

}  // namespace
