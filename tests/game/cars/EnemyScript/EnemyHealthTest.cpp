// Computer car health: ramming by the rammer's speed with the kill credit, ModifyHealth's outcomes
// at 0 (fallen, destroyed once, knocked out in deathmatch), the percentage event, and the bounds
// of the arithmetic.
#include <gtest/gtest.h>

#include <climits>
#include <limits>
#include <vector>

#include "cars/AI/AllyAI.h"
#include "cars/AI/EnemyAI.h"
#include "cars/Driving/EnemyCarControl.h"
#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "cars/EnemyScript/AllyHealth.h"
#include "cars/EnemyScript/EnemyHealth.h"
#include "cars/PlayerScript/Health.h"
#include "cars/PlayerScript/P2_Health.h"
#include "match/ModeManagers.h"
#include "tests/support/HealthRig.h"

namespace {

using namespace platform;
using namespace healthtest;

// Sets up two player cars, an ally and an enemy far enough apart not to touch, then hurts the
// computer cars. A ram enters through OnCollisionEnter, is turned into damage from the rammer's
// carspeed by RamDamage and lands in ModifyHealth; many tests call ModifyHealth directly. That
// method moves currentHealth, reports the new fraction and decides what becomes of the car at
// zero. Destruction lands in a world step, so tests hold a Ref to the car and step before they ask
// whether it is gone.
class EnemyHealthTest : public ::testing::Test {
protected:
    void SetUp() override {
        playerOne =
            &MakeCar<TevosCarController>("Car0", names::kPlayer, names::kPlayerIgnore, {0.0f, 0.0f, 20.0f});
        playerOne->gameObject().AddComponent<Health>();
        playerTwo = &MakeCar<P2_TevosCarController>("Car0_P2", names::kPlayer2, names::kPlayerIgnore2,
                                                    {10.0f, 0.0f, 20.0f});
        playerTwo->gameObject().AddComponent<P2_Health>();
        allyCar = &MakeCar<EnemyCarControl>("Ally0", names::kAlly, names::kAlly, {20.0f, 0.0f, 20.0f});
        ally = &allyCar->gameObject().AddComponent<AllyHealth>();
        enemyCar = &MakeCar<EnemyCarControl>("Enemy0", names::kEnemy, names::kEnemy, {0.0f, 0.0f, 0.0f});
        enemy = &enemyCar->gameObject().AddComponent<EnemyHealth>();
        enemy->explosion = NamedTemplate("CarExplosion");
        enemy->prefab = NamedTemplate("CarWreck");
        // The listener gets health as a fraction of the maximum, 0.4 for 40 of 100, and events
        // keeps them in order, so a missing or doubled report shows up.
        enemy->OnHealthPctChanged.Add([this](float pct) { events.push_back(pct); });
        // Lets the new components start before a test changes their values.
        world.Step(0.02f);
    }
    // A rammer is known by this child, not by the car's root object. It is what tests hand to
    // HitBy, and what they switch off to make a rammer inactive.
    static GameObject& Body(Component& car) { return car.transform().Find("Carrozzeria")->gameObject(); }

    World world;
    TevosCarController* playerOne = nullptr;
    P2_TevosCarController* playerTwo = nullptr;
    EnemyCarControl* allyCar = nullptr;
    EnemyCarControl* enemyCar = nullptr;
    AllyHealth* ally = nullptr;
    EnemyHealth* enemy = nullptr;
    std::vector<float> events;
};

TEST_F(EnemyHealthTest, RamsTakeTheRammersSpeedAndCreditTheRammer) {
    struct Case {
        ComputerCarHealth* target;
        CarVehicle* rammer;
        bool rammerActive;
        bool targetActive;
        float frag;
        float speed;
        int change;
        // Compared only when the target is the enemy. The nullptr in the ally rows is just a
        // filler.
        GameObject* uccisore;
    };
    GameObject* car0 = &playerOne->gameObject();
    GameObject* car0P2 = &playerTwo->gameObject();
    GameObject* ally0 = &allyCar->gameObject();
    const Case cases[] = {
        {enemy, playerOne, true, true, 1.0f, 60.0f, -60, car0},
        {enemy, playerOne, false, true, 1.0f, 60.0f, 0, nullptr},  // the rammer must be active
        {enemy, playerTwo, true, true, 1.0f, 45.9f, -45, car0P2},  // truncated toward zero
        {enemy, playerTwo, true, true, 2.0f, 45.0f, -22, car0P2},  // -22.5 becomes -22, not -23
        {enemy, allyCar, true, true, 1.0f, 30.0f, -30, ally0},
        {enemy, allyCar, true, false, 1.0f, 30.0f, 0, ally0},  // no damage while off, but the credit
        {enemy, allyCar, false, true, 1.0f, 30.0f, 0, nullptr},
        {enemy, enemyCar, true, true, 1.0f, 30.0f, 0, nullptr},  // its own side: no row
        {ally, enemyCar, true, true, 1.0f, 40.0f, -40, nullptr},
        {ally, enemyCar, true, false, 1.0f, 40.0f, 0, nullptr},
        {ally, enemyCar, false, true, 1.0f, 40.0f, 0, nullptr},
        {ally, playerOne, true, true, 1.0f, 40.0f, 0, nullptr},  // players do not ram allies
        {ally, allyCar, true, true, 1.0f, 40.0f, 0, nullptr},
    };
    int row = 0;
    for (const Case& c : cases) {
        ++row;
        c.target->frag = c.frag;
        c.target->currentHealth = 100;
        enemy->uccisore = nullptr;
        c.rammer->carspeed = c.speed;
        GameObject& body = Body(*c.rammer);
        // Only the body goes off; the rammer's root object stays on, so the rows show that the
        // part that was hit decides.
        body.SetActive(c.rammerActive);
        c.target->gameObject().SetActive(c.targetActive);
        c.target->currentHealth = 100;  // enabling refills it anyway
        c.target->OnCollisionEnter(HitBy(body));
        EXPECT_EQ(c.target->currentHealth, 100 + c.change) << "row " << row;
        // uccisore is read on the enemy alone, and it was cleared before the hit, so a credit seen
        // here comes from this row.
        if (c.target == enemy) {
            EXPECT_EQ(enemy->uccisore.Get(), c.uccisore) << "row " << row;
        }
        // The rows share the same cars, so both are switched on again for the next one.
        body.SetActive(true);
        c.target->gameObject().SetActive(true);
    }
}

TEST_F(EnemyHealthTest, DrivingIntoAStandingEnemyCostsThePlayerNothing) {
    // A real contact: player one at 60 km/h into an enemy that stands still.
    playerOne->transform().SetPosition({0.0f, 0.0f, -10.0f});
    // Damage is taken from carspeed, while the velocity on the next line is what moves the car, so
    // both are set to 60 km/h.
    playerOne->carspeed = 60.0f;
    playerOne->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 60.0f / 3.6f});
    enemyCar->carspeed = 0.0f;
    // 40 steps are 0.8 s, in which 16.7 m/s covers about 13 m: enough to close the 10 m between
    // the two cars.
    for (int i = 0; i < 40; ++i) world.Step(0.02f);
    EXPECT_FLOAT_EQ(playerOne->GetComponent<Health>()->health.currentVal, 100.0f);
    // 100 - 60 = 40. A second contact report would have taken another 60 and finished the enemy.
    EXPECT_EQ(enemy->currentHealth, 40);  // once: one body collider a car
    EXPECT_EQ(enemy->uccisore.Get(), &playerOne->gameObject());
    EXPECT_EQ(events, (std::vector<float>{0.4f}));
}

TEST_F(EnemyHealthTest, HealthIsNotCappedAtTheMaximum) {
    enemy->currentHealth = 80;
    // 80 + 100 = 180, and the fraction reported is 180 / 100 = 1.8, so a listener has to cope with
    // values above 1.
    enemy->ModifyHealth(100, false);
    EXPECT_EQ(enemy->currentHealth, 180);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_FLOAT_EQ(events[0], 1.8f);
    EXPECT_TRUE(enemy->gameObject().activeSelf());
}

TEST_F(EnemyHealthTest, EnablingRefillsToTheMaximum) {
    enemy->maxHealth = 300;
    enemy->currentHealth = 12;
    // It is the change from off to on that refills. Tests that bring a car back therefore set its
    // health after switching it on, not before.
    enemy->SetEnabled(false);
    enemy->SetEnabled(true);
    EXPECT_EQ(enemy->currentHealth, 300);
    EXPECT_TRUE(events.empty());  // a refill is no change the bar hears of
}

TEST_F(EnemyHealthTest, AFallOnlySwitchesTheCarOffInEveryMode) {
    struct Case {
        const char* mode;
        int health;
    };
    const Case cases[] = {{"none", 100}, {"survival", 100}, {"deathmatch", 100}, {"boss", 300}};
    for (const Case& c : cases) {
        GameObject* match = nullptr;
        // The rows "none" and "boss" make no match object; the boss row differs just in its
        // health.
        if (std::string(c.mode) == "survival") match = &MakeMatch<RaceManager>();
        if (std::string(c.mode) == "deathmatch") match = &MakeMatch<RaceManager_DeathMatch>();
        enemy->gameObject().SetActive(true);
        enemy->currentHealth = c.health;
        // The second argument marks a fall. In the boss row 300 - 100 leaves 200, and the car is
        // switched off all the same: a fall does not wait for zero.
        enemy->ModifyHealth(-100, true);
        EXPECT_FALSE(enemy->gameObject().activeSelf()) << c.mode;
        EXPECT_EQ(enemy->currentHealth, c.health - 100) << c.mode;
        // Gives a destruction time to land, so that the car counted below is known to have been
        // spared.
        world.Step(0.02f);
        EXPECT_EQ(CountNamed("CarExplosion"), 0) << c.mode;
        EXPECT_EQ(CountNamed("CarWreck"), 0) << c.mode;
        EXPECT_EQ(CountNamed("Enemy0"), 1) << c.mode;  // still there, switched off
        // Removed before the next row, so that each mode finds no manager but its own.
        if (match != nullptr) Destroy(match);
        world.Step(0.02f);
    }
}

TEST_F(EnemyHealthTest, AtZeroOutsideDeathmatchTheCarExplodesOnceAndIsDestroyed) {
    // The match object carries a survival manager, and the car has no driver to ask: either way
    // this is no deathmatch.
    MakeMatch<RaceManager>();
    // The Ref reads as unset once the object is destroyed, where a plain pointer would be left
    // dangling.
    Ref<GameObject> car = &enemy->gameObject();
    enemy->ModifyHealth(-100, false);
    EXPECT_TRUE(enemy->hasExploded);
    // hasExploded is what stops a second blast. Health and the event still follow the hit, 0 - 30
    // = -30 and -30 / 100 = -0.3, but the effect counts stay at one.
    enemy->ModifyHealth(-30, false);  // another hit before the destruction lands
    EXPECT_EQ(enemy->currentHealth, -30);
    EXPECT_EQ(events, (std::vector<float>{0.0f, -0.3f}));
    EXPECT_EQ(CountNamed("CarExplosion"), 1);
    EXPECT_EQ(CountNamed("CarWreck"), 1);
    GameObject* explosion = GameObject::Find("CarExplosion");
    ASSERT_NE(explosion, nullptr);
    // Read before the next step, while the car still exists to compare with.
    EXPECT_EQ(explosion->transform().position(), car->transform().position());
    world.Step(0.02f);
    EXPECT_FALSE(car.IsSet());
    // The two effects have different lifetimes: the explosion is gone by 1.02 s, while the wreck
    // is still there then and goes by 2.52 s.
    for (int i = 0; i < 50; ++i) world.Step(0.02f);  // 1.02 s
    EXPECT_EQ(CountNamed("CarExplosion"), 0);
    EXPECT_EQ(CountNamed("CarWreck"), 1);
    for (int i = 0; i < 75; ++i) world.Step(0.02f);  // 2.52 s
    EXPECT_EQ(CountNamed("CarWreck"), 0);
}

TEST_F(EnemyHealthTest, AllyHealthAtZeroIsDestroyedTooWithoutADriver) {
    // SetUp gives effect templates to the enemy only, so the ally gets its own here.
    ally->explosion = NamedTemplate("CarExplosion");
    ally->prefab = NamedTemplate("CarWreck");
    Ref<GameObject> car = &ally->gameObject();
    // Far more than the car has: ending at -150 is handled the same as landing on 0.
    ally->ModifyHealth(-250, false);
    world.Step(0.02f);
    EXPECT_FALSE(car.IsSet());
    EXPECT_EQ(CountNamed("CarExplosion"), 1);
    EXPECT_EQ(CountNamed("CarWreck"), 1);
}

TEST_F(EnemyHealthTest, CarsWithoutEffectTemplatesStillGo) {
    enemy->explosion = nullptr;
    enemy->prefab = nullptr;
    Ref<GameObject> car = &enemy->gameObject();
    // A missing template skips the effect but must not keep the car from being destroyed.
    enemy->ModifyHealth(-100, false);
    world.Step(0.02f);
    EXPECT_FALSE(car.IsSet());
}

TEST_F(EnemyHealthTest, InDeathmatchAKnockOutSwitchesTheCarOffAndCreditsAPlayersRamOnly) {
    // The driver is switched off so that it keeps the deathmatch flag it is given.
    auto& driver = enemy->gameObject().AddComponent<EnemyAI>();
    driver.SetEnabled(false);
    driver.isDeathMatch = true;
    // Pointers to the live counters, so each row reads the current totals.
    auto* killsOne = &playerOne->GetComponent<Health>()->kill;
    auto* killsTwo = &playerTwo->GetComponent<P2_Health>()->kill;
    struct Case {
        CarVehicle* rammer;
        int killsOne;
        int killsTwo;
    };
    // The kills are running totals, not gains per row: player two's ram makes 0 and 1, the ally's
    // adds nothing, player one's makes 1 and 1.
    const Case cases[] = {{playerTwo, 0, 1}, {allyCar, 0, 1}, {playerOne, 1, 1}};
    int knockOuts = 0;
    for (const Case& c : cases) {
        enemy->gameObject().SetActive(true);  // as the deathmatch manager brings it back
        // Set after switching the car on, which refills it. With 30 left, a ram at 60 knocks it
        // out in one hit.
        enemy->currentHealth = 30;
        c.rammer->carspeed = 60.0f;
        enemy->OnCollisionEnter(HitBy(Body(*c.rammer)));
        ++knockOuts;
        EXPECT_FALSE(enemy->gameObject().activeSelf()) << knockOuts;
        // The flag stays down in deathmatch, so the same car can blow up again after it comes
        // back.
        EXPECT_FALSE(enemy->hasExploded) << knockOuts;
        EXPECT_EQ(*killsOne, c.killsOne) << knockOuts;
        EXPECT_EQ(*killsTwo, c.killsTwo) << knockOuts;
        // The rows are one step of 0.02 s apart, so earlier effects are still around and the count
        // equals the knock-outs so far.
        EXPECT_EQ(CountNamed("CarExplosion"), knockOuts);
        EXPECT_EQ(CountNamed("CarWreck"), knockOuts);
        world.Step(0.02f);
        EXPECT_EQ(CountNamed("Enemy0"), 1);  // not destroyed
    }
}

TEST_F(EnemyHealthTest, AnAllyKnockedOutInDeathmatchIsSwitchedOff) {
    auto& driver = ally->gameObject().AddComponent<AllyAI>();
    driver.SetEnabled(false);
    driver.isDeathMatch = true;
    ally->explosion = NamedTemplate("CarExplosion");
    ally->prefab = NamedTemplate("CarWreck");
    ally->ModifyHealth(-100, false);
    // After this step a car marked for destruction would be gone, so finding one Ally0 below shows
    // it was just switched off.
    world.Step(0.02f);
    EXPECT_FALSE(ally->gameObject().activeSelf());
    EXPECT_EQ(CountNamed("Ally0"), 1);
    EXPECT_EQ(CountNamed("CarExplosion"), 1);
    EXPECT_EQ(CountNamed("CarWreck"), 1);
}

TEST_F(EnemyHealthTest, ADriverOutsideDeathmatchLeavesTheCarToBeDestroyed) {
    enemy->gameObject().AddComponent<EnemyAI>().SetEnabled(false);  // isDeathMatch false
    // ModifyHealth knows no rammer, so the credit is put in by hand. Without it the kill count
    // would stay 0 whatever the mode.
    enemy->uccisore = &playerOne->gameObject();
    Ref<GameObject> car = &enemy->gameObject();
    enemy->ModifyHealth(-100, false);
    world.Step(0.02f);
    EXPECT_FALSE(car.IsSet());
    EXPECT_EQ(playerOne->GetComponent<Health>()->kill, 0);  // kills count in deathmatch only
}

TEST(ComputerCarRamDamage, IsBoundedAtTheEdges) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float speed, frag;
        int current, max, damage;
    };
    // Damage is minus speed over frag, cut toward zero: 45 / 2 = 22.5 gives -22. A result too
    // large for an int, or infinite, becomes minus the sum of current and max: 100 + 100 gives
    // -200, 180 + 100 gives -280, and if that sum does not fit either, INT_MIN. NaN counts as no
    // damage, which covers 0 / 0 as well.
    const Case cases[] = {
        {60.0f, 1.0f, 100, 100, -60},
        {45.9f, 1.0f, 100, 100, -45},
        {45.0f, 2.0f, 100, 100, -22},
        {50.0f, 0.0f, 100, 100, -200},  // frag 0 at speed: everything the car has, and more
        {50.0f, 0.0f, 180, 100, -280},
        {50.0f, 0.0f, INT_MAX, INT_MAX, INT_MIN},  // within the int range
        {0.0f, 0.0f, 100, 100, 0},                 // frag 0 at rest: nothing
        {kNaN, 1.0f, 100, 100, 0},
        {kNaN, 0.0f, 100, 100, 0},
        {1e10f, 1.0f, 100, 100, -200},  // beyond the int range
        {-5.0f, 0.0f, 100, 100, 0},     // +inf from a negative speed heals no one
        {30.0f, -2.0f, 100, 100, 15},   // a negative divisor is plain arithmetic
    };
    // RamDamage needs no car and no world, so the edge values are passed to it directly.
    for (const Case& c : cases) {
        EXPECT_EQ(ComputerCarHealth::RamDamage(c.speed, c.frag, c.current, c.max), c.damage)
            << c.speed << " / " << c.frag;
    }
}

TEST_F(EnemyHealthTest, HealthSaturatesAtTheIntBounds) {
    // -5 plus INT_MIN does not fit in an int, and signed overflow is undefined in C++, so the sum
    // has to stop at the bound.
    enemy->currentHealth = -5;
    enemy->ModifyHealth(INT_MIN, true);
    EXPECT_EQ(enemy->currentHealth, INT_MIN);
    // The fall above switched the car off. Switching it on refills it, so the next health value is
    // written afterwards.
    enemy->gameObject().SetActive(true);
    enemy->currentHealth = INT_MAX - 1;
    enemy->ModifyHealth(10, false);
    EXPECT_EQ(enemy->currentHealth, INT_MAX);
}

TEST_F(EnemyHealthTest, AnUnboundedRamAtSpeedDestroysTheCar) {
    enemy->frag = 0.0f;
    playerOne->carspeed = 10.0f;
    Ref<GameObject> car = &enemy->gameObject();
    // 10 / 0 is infinite, so the damage is bounded to -(100 + 100) = -200 and health ends at 100 -
    // 200 = -100, low enough to destroy the car.
    enemy->OnCollisionEnter(HitBy(Body(*playerOne)));
    EXPECT_EQ(enemy->currentHealth, -100);
    world.Step(0.02f);
    EXPECT_FALSE(car.IsSet());
}

}  // namespace
