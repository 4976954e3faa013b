// Player health: the start-up that binds each twin to its own HUD bar, and the ramming rules,
// which differ between the twins in the enemy's active test and the other player's touch.
#include <gtest/gtest.h>

#include <limits>

#include "cars/Driving/EnemyCarControl.h"
#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "cars/PlayerScript/Health.h"
#include "cars/PlayerScript/P2_Health.h"
#include "tests/support/HealthRig.h"

namespace {

using namespace platform;
using namespace healthtest;

class HealthTest : public ::testing::Test {
protected:
    void SetUp() override {
        bar = &MakeHudBar(names::kUI);
        barP2 = &MakeHudBar(names::kUIP2);
        playerOne =
            &MakeCar<TevosCarController>("Car0", names::kPlayer, names::kPlayerIgnore, {0.0f, 0.0f, 0.0f})
                 .gameObject()
                 .AddComponent<Health>();
        playerTwo = &MakeCar<P2_TevosCarController>("Car0_P2", names::kPlayer2, names::kPlayerIgnore2,
                                                    {10.0f, 0.0f, 0.0f})
                         .gameObject()
                         .AddComponent<P2_Health>();
        enemy = &MakeCar<EnemyCarControl>("Enemy0", names::kEnemy, names::kEnemy, {-10.0f, 0.0f, 0.0f});
        world.Step(0.02f);  // both healths start
    }
    GameObject& Body(Component& car) { return car.transform().Find("Carrozzeria")->gameObject(); }

    World world;
    BarScript* bar = nullptr;
    BarScript* barP2 = nullptr;
    Health* playerOne = nullptr;
    P2_Health* playerTwo = nullptr;
    EnemyCarControl* enemy = nullptr;
};

TEST_F(HealthTest, EachTwinStartsOnItsOwnHudBarWithItsCountsReset) {
    Health& h = GameObject::Create("Late").AddComponent<Health>();
    h.kill = 4;
    h.dead = 2;
    h.health.maxVal = 120.0f;
    h.health.currentVal = 130.0f;
    world.Step(0.02f);
    EXPECT_EQ(h.kill, 0);
    EXPECT_EQ(h.dead, 0);
    EXPECT_EQ(h.health.bar.Get(), bar);
    EXPECT_FLOAT_EQ(h.health.currentVal, 120.0f);
    EXPECT_EQ(bar->textValue->text, "HP:120");
    EXPECT_FLOAT_EQ(bar->MaxValue(), 120.0f);
    EXPECT_EQ(playerTwo->healthP2.bar.Get(), barP2);
}

TEST_F(HealthTest, RamsCostWhatTheTableSays) {
    GameObject& wall = GameObject::Create("Wall");
    wall.SetTag(names::kNotWalkable);
    wall.AddComponent<BoxCollider>();
    GameObject& prop = GameObject::Create("Crate");
    prop.AddComponent<BoxCollider>();
    GameObject& bareEnemy = GameObject::Create("Carrozzeria");  // tagged like an enemy body, no car above it
    bareEnemy.SetTag(names::kEnemy);
    struct Case {
        int twin;  // 1 or 2
        GameObject* other;
        bool otherActive;
        float enemySpeed;
        float change;
    };
    GameObject* enemyBody = &Body(*enemy);
    GameObject* bodyOne = &Body(*playerOne);
    GameObject* bodyTwo = &Body(*playerTwo);
    const Case cases[] = {
        {1, enemyBody, true, 90.0f, -6.0f},           // 90 / (10 x -1.5)
        {1, enemyBody, false, 90.0f, 0.0f},           // player one: only while the enemy is active
        {2, enemyBody, false, 90.0f, -6.0f},          // player two: whether or not it is
        {1, enemyBody, true, 0.0f, 0.0f},             // the player's own speed never counts
        {1, enemyBody, true, 37.0f, -37.0f / 15.0f},  // float arithmetic, no truncation
        {1, &wall, true, 0.0f, -1.5f},
        {2, &wall, true, 0.0f, -1.5f},
        {1, bodyTwo, true, 0.0f, -1.5f},  // player two's touch costs player one 1.5
        {2, bodyOne, true, 0.0f, -2.0f},  // player one's touch costs player two 2
        {1, bodyOne, true, 0.0f, 0.0f},   // its own body's tag is no row of its own
        {2, bodyTwo, true, 0.0f, 0.0f},
        {1, &prop, true, 0.0f, 0.0f},
        {1, &bareEnemy, true, 90.0f, 0.0f},  // no car controller in its parents: no damage
    };
    for (const Case& c : cases) {
        PlayerHealth& h = c.twin == 1 ? static_cast<PlayerHealth&>(*playerOne) : *playerTwo;
        h.value().SetCurrentVal(100.0f);
        enemy->carspeed = c.enemySpeed;
        c.other->SetActive(c.otherActive);
        h.OnCollisionEnter(HitBy(*c.other));
        c.other->SetActive(true);
        EXPECT_FLOAT_EQ(h.value().CurrentVal(), 100.0f + c.change)
            << "twin " << c.twin << " hit by " << c.other->Path() << " at " << c.enemySpeed;
    }
    EXPECT_EQ(bar->textValue->text, "HP:100");  // the last write shows on player one's bar
}

TEST_F(HealthTest, AnUnboundedRamIsFatalAtSpeedAndHarmlessAtRest) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        int frag;
        float speed;
        float after;
    };
    const Case cases[] = {
        {0, 50.0f, 0.0f},                         // -inf: fatal
        {0, 0.0f, 100.0f},                        // 0 / 0: nothing
        {10, kNaN, 100.0f},                       // NaN speed: nothing, and no NaN stored
        {0, kNaN, 100.0f},    {10, 1e38f, 0.0f},  // a quotient beyond the int range
        {-10, 30.0f, 100.0f},  // a negative divisor heals, clamped at the maximum as any write
    };
    for (const Case& c : cases) {
        playerOne->frag = c.frag;
        playerOne->health.SetCurrentVal(100.0f);
        enemy->carspeed = c.speed;
        playerOne->OnCollisionEnter(HitBy(Body(*enemy)));
        EXPECT_FLOAT_EQ(playerOne->health.currentVal, c.after) << c.frag << " " << c.speed;
    }
}

TEST_F(HealthTest, ARealRamCountsOnceThroughTheBodyCollider) {
    // The enemy drives into the standing player at 90 km/h; the contact of the enemy's body
    // collider with the player's reaches Health on the player's root, once.
    enemy->transform().SetPosition({0.0f, 0.0f, -10.0f});
    enemy->carspeed = 90.0f;
    enemy->GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 25.0f});
    for (int i = 0; i < 40; ++i) world.Step(0.02f);
    EXPECT_FLOAT_EQ(playerOne->health.currentVal, 94.0f);
    EXPECT_FLOAT_EQ(playerTwo->healthP2.currentVal, 100.0f);
}

}  // namespace
