// The fall-out check: once a second, first after a second; at or below -10 the thing leaves the
// match, destroyed or switched off by the mode, with the kill credited outside survival.
#include <gtest/gtest.h>

#include <string>

#include "cars/Driving/EnemyCarControl.h"
#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "cars/EnemyScript/AllyHealth.h"
#include "cars/EnemyScript/EnemyHealth.h"
#include "cars/EnemyScript/Respawn.h"
#include "cars/PlayerScript/Health.h"
#include "cars/PlayerScript/P2_Health.h"
#include "match/ModeManagers.h"
#include "tests/support/HealthRig.h"

namespace {

using namespace platform;
using namespace healthtest;

// Drives the check by simulated time alone. A thing that may be destroyed is held in a Ref, which
// reads as unset once its object is gone, where a plain reference would dangle.
class RespawnTest : public ::testing::Test {
protected:
    void Seconds(float s) {
        // Adding 0.5 rounds to the nearest frame. In floats 0.9 / 0.02 can land just under 45, and
        // plain truncation would then lose a frame; 1.1 s gives 55 frames.
        const int frames = static_cast<int>(s / 0.02f + 0.5f);
        for (int i = 0; i < frames; ++i) world.Step(0.02f);
    }
    /// A thing with Respawn, tagged tag, at height y, with no gravity so it stays there.
    GameObject& Thing(const std::string& name, const char* tag, float y) {
        GameObject& o = GameObject::Create(name);
        o.SetTag(tag);
        o.transform().SetPosition({0.0f, y, 0.0f});
        o.AddComponent<Respawn>();
        return o;
    }
    // The car gets both effect templates, so a later count of zero for CarExplosion and CarWreck
    // means the fall made none, not that there was nothing to make them from.
    EnemyHealth& EnemyAt(float y) {
        EnemyCarControl& car =
            MakeCar<EnemyCarControl>("Enemy0", names::kEnemy, names::kEnemy, {0.0f, y, 0.0f});
        car.gameObject().AddComponent<Respawn>();
        auto& health = car.gameObject().AddComponent<EnemyHealth>();
        health.explosion = NamedTemplate("CarExplosion");
        health.prefab = NamedTemplate("CarWreck");
        return health;
    }

    World world;
};

// The limit itself counts as fallen: -10 goes, -9.99 stays. After 0.9 s nothing has been checked
// yet; 1.1 s is just past the first check, and the further 3 s take the high thing through several
// more.
TEST_F(RespawnTest, AtMinusTenTheThingGoesAtTheNextCheckAndJustAboveItStays) {
    MakeMatch<RaceManager>();
    Ref<GameObject> low = &Thing("Low", names::kDynamic, -10.0f);
    Ref<GameObject> high = &Thing("High", names::kDynamic, -9.99f);
    Seconds(0.9f);
    EXPECT_TRUE(low.IsSet());
    Seconds(0.2f);  // the first check, at 1 s
    EXPECT_FALSE(low.IsSet());
    Seconds(3.0f);
    EXPECT_TRUE(high.IsSet());
    EXPECT_TRUE(high->activeSelf());
}

TEST_F(RespawnTest, ACarFallingIntoThePitIsRemovedAtTheFirstCheckBelowMinusTen) {
    // A floor with a pit in the middle: the car starts over the pit and falls from rest.
    MakeMatch<RaceManager>();
    for (float x : {-20.0f, 20.0f}) {
        GameObject& floor = GameObject::Create("Floor");
        floor.transform().SetPosition({x, -0.5f, 0.0f});
        // Each slab is 20 wide and centred at x = -20 or 20, so they cover -30 to -10 and 10 to
        // 30. The gap from -10 to 10 is the pit, and the floor's top lies at y = 0.
        floor.AddComponent<BoxCollider>().size = {20.0f, 1.0f, 20.0f};
    }
    EnemyCarControl& car =
        MakeCar<EnemyCarControl>("Enemy0", names::kEnemy, names::kEnemy, {0.0f, 1.0f, 0.0f}, true);
    car.gameObject().AddComponent<Respawn>();
    Ref<GameObject> root = &car.gameObject();
    Seconds(1.1f);  // at the 1 s check it has fallen about 4.9 m
    ASSERT_TRUE(root.IsSet());
    // Below the floor's top but still above -10: the car is falling through the pit, and the check
    // at 1 s has rightly left it alone.
    EXPECT_LT(root->transform().position().y, 0.0f);
    Seconds(1.0f);  // by 2 s it is far below -10
    EXPECT_FALSE(root.IsSet());
}

// The outcome follows the tag: enemies, allies and props are destroyed, while both players and an
// untagged thing are only switched off. The things carry no health component, so the tag alone is
// enough.
TEST_F(RespawnTest, SurvivalDestroysComputerCarsAndPropsAndSwitchesOffAPlayer) {
    MakeMatch<RaceManager>();
    struct Case {
        const char* tag;
        bool destroyed;
    };
    const Case cases[] = {{names::kEnemy, true},   {names::kAlly, true},     {names::kDynamic, true},
                          {names::kPlayer, false}, {names::kPlayer2, false}, {"Untagged", false}};
    std::vector<Ref<GameObject>> things;
    for (const Case& c : cases) things.emplace_back(&Thing(std::string("Thing_") + c.tag, c.tag, -20.0f));
    Seconds(1.1f);
    for (std::size_t i = 0; i < things.size(); ++i) {
        EXPECT_EQ(!things[i].IsSet(), cases[i].destroyed) << cases[i].tag;
        // Looks inside only those that should and do still exist, so a wrongly destroyed one is
        // reported above without being dereferenced here.
        if (!cases[i].destroyed && things[i].IsSet()) {
            EXPECT_FALSE(things[i]->activeSelf()) << cases[i].tag;
        }
    }
    EXPECT_EQ(CountNamed("CarExplosion"), 0);
}

// The "none" case still makes a match object, just without a manager on it, and the car is
// switched off all the same. With no match object at all nothing happens, as
// NothingHappensWithoutAMatchObject shows.
TEST_F(RespawnTest, OtherModesCreditTheKillerAndSwitchTheCarOffAfterItsFall) {
    struct Case {
        const char* mode;
        int killer;  // 0 none, 1 player one, 2 player two
    };
    const Case cases[] = {{"deathmatch", 1}, {"deathmatch", 2}, {"mp-survival", 2}, {"none", 0}};
    for (const Case& c : cases) {
        GameObject& match = std::string(c.mode) == "deathmatch"    ? MakeMatch<RaceManager_DeathMatch>()
                            : std::string(c.mode) == "mp-survival" ? MakeMatch<MP_RaceManager>()
                                                                   : MakeMatch<>();
        Health& one =
            MakeCar<TevosCarController>("Car0", names::kPlayer, names::kPlayerIgnore, {0.0f, 0.0f, 30.0f})
                .gameObject()
                .AddComponent<Health>();
        P2_Health& two = MakeCar<P2_TevosCarController>("Car0_P2", names::kPlayer2, names::kPlayerIgnore2,
                                                        {9.0f, 0.0f, 30.0f})
                             .gameObject()
                             .AddComponent<P2_Health>();
        EnemyHealth& enemy = EnemyAt(-12.0f);
        std::vector<float> events;
        // The handler refers to the local list, which is fine because the enemy is destroyed at
        // the end of this pass, before the list goes out of scope.
        enemy.OnHealthPctChanged.Add([&events](float pct) { events.push_back(pct); });
        // Set directly, in place of a hit by that player. For killer 0 it stays unset and neither
        // player's count may move.
        if (c.killer == 1) enemy.uccisore = &one.gameObject();
        if (c.killer == 2) enemy.uccisore = &two.gameObject();
        Seconds(1.1f);
        EXPECT_EQ(one.kill, c.killer == 1 ? 1 : 0) << c.mode;
        EXPECT_EQ(two.kill, c.killer == 2 ? 1 : 0) << c.mode;
        EXPECT_FALSE(enemy.gameObject().activeSelf()) << c.mode;
        EXPECT_EQ(enemy.currentHealth, 0) << c.mode;
        // Exactly one event, straight to 0: the fall empties the health in one go.
        EXPECT_EQ(events, (std::vector<float>{0.0f})) << c.mode;
        EXPECT_EQ(CountNamed("CarExplosion"), 0) << c.mode;
        EXPECT_EQ(CountNamed("CarWreck"), 0) << c.mode;
        // Clears the world for the next case, which reuses the same names and tags. The step after
        // it lets the destruction take effect.
        for (GameObject* o : {&match, &one.gameObject(), &two.gameObject(), &enemy.gameObject()}) Destroy(o);
        world.Step(0.02f);
    }
}

// The player here has a tag but no Health, and is still switched off.
TEST_F(RespawnTest, AnAllyFallsTheSameWayAndAPlayerIsSwitchedOff) {
    MakeMatch<RaceManager_DeathMatch>();
    EnemyCarControl& allyCar =
        MakeCar<EnemyCarControl>("Ally0", names::kAlly, names::kAlly, {0.0f, -15.0f, 0.0f});
    allyCar.gameObject().AddComponent<Respawn>();
    AllyHealth& ally = allyCar.gameObject().AddComponent<AllyHealth>();
    GameObject& player = Thing("Car0", names::kPlayer, -15.0f);
    Seconds(1.1f);
    EXPECT_FALSE(ally.gameObject().activeSelf());
    EXPECT_EQ(ally.currentHealth, 0);
    EXPECT_FALSE(player.activeSelf());
}

TEST_F(RespawnTest, NothingHappensWithoutAMatchObject) {
    GameObject& low = Thing("Low", names::kEnemy, -50.0f);
    // Long enough for two checks, at 1 s and at 2 s.
    Seconds(2.1f);
    EXPECT_TRUE(low.activeSelf());
}

TEST_F(RespawnTest, TheCheckWaitsWhileItsObjectIsOff) {
    MakeMatch<RaceManager>();
    Ref<GameObject> low = &Thing("Low", names::kDynamic, -20.0f);
    world.Step(0.02f);  // started: first check due at 1 s
    low->SetActive(false);
    Seconds(3.0f);
    EXPECT_TRUE(low.IsSet());
    low->SetActive(true);
    // Five frames are enough because the check fell due while the object was off. If switching it
    // on restarted the wait, the thing would still be here.
    Seconds(0.1f);
    EXPECT_FALSE(low.IsSet());
}

}  // namespace
