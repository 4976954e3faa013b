// The rockets' hit scripts: the table of (rocket, collider hit, health present) -> damage, kill
// credit, "RocketHit" and whether the rocket is removed 0.1 s later or flies on; every contact
// within those 0.1 s handled again; and a real rocket striking a wall.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cars/EnemyScript/AllyHealth.h"
#include "cars/EnemyScript/EnemyHealth.h"
#include "cars/PlayerScript/Health.h"
#include "cars/PlayerScript/P2_Health.h"
#include "combat/Shooter/ProjectileLaunch.h"
#include "platform/physics/PhysicsSystem.h"
#include "tests/support/CombatRig.h"

namespace {

using namespace platform;
using namespace combattest;

// The step counts in these tests rest on this value: five steps make the 0.1 s a rocket stays
// after a hit, and fifty make the 1 s its effect lasts.
constexpr float kDt = 0.02f;

// Picks the hit script a test rocket carries; RocketOf turns the value into a template.
enum class Script { P1, P2, Ally, Enemy };

// One scene serves each row of the table: cars of all sides 10 m apart along x, a ground and a
// wall. Two of the three tests build the contact by hand and pass it straight to the script, so
// their result depends on the collider that is named and not on aim or flight.
class RocketHitTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLayers();
        world.GetOrAddSystem<PhysicsSystem>();
        playerOne = &MakeCar("Car0", names::kPlayer, names::kPlayerIgnore, {-20.0f, 0.5f, 0.0f});
        playerOne->AddComponent<Health>();
        playerTwo = &MakeCar("Car0_P2", names::kPlayer2, names::kPlayerIgnore2, {-10.0f, 0.5f, 0.0f});
        playerTwo->AddComponent<P2_Health>();
        // Tagged as player two but given no P2_Health, for the row in which an enemy rocket shows
        // its effect and is removed although there is no health to lower.
        MakeCar("Bare_P2", names::kPlayer2, names::kPlayerIgnore2, {-30.0f, 0.5f, 0.0f});
        allyCar = &MakeCar("Ally0", names::kAlly, names::kAlly, {0.0f, 0.5f, 0.0f});
        ally = &allyCar->AddComponent<AllyHealth>();
        enemyCar = &MakeCar("Enemy0", names::kEnemy, names::kEnemy, {10.0f, 0.5f, 0.0f});
        enemy = &enemyCar->AddComponent<EnemyHealth>();
        GameObject& ground = GameObject::Create("Ground");
        ground.SetTag(names::kTerreno);
        ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
        ground.AddComponent<BoxCollider>().size = {200.0f, 1.0f, 200.0f};
        GameObject& wall = GameObject::Create("Wall");
        wall.SetTag(names::kNotWalkable);
        // With a depth of 1 m the near face lies at z = 29.5, the place where the real rocket's
        // effect is expected.
        wall.transform().SetPosition({0.0f, 2.0f, 30.0f});
        wall.AddComponent<BoxCollider>().size = {40.0f, 4.0f, 1.0f};
        world.Step(kDt);
    }
    // Enemy leaves the switch for the return below it, so the function ends in a return on every
    // path.
    static TemplateRef RocketOf(Script script) {
        switch (script) {
            case Script::P1:
                return RocketTemplate<RocketCollision>("Rocket");
            case Script::P2:
                return RocketTemplate<RocketCollisionP2>("Rocket");
            case Script::Ally:
                return RocketTemplate<RocketCollisionAlly>("Rocket");
            case Script::Enemy:
                break;
        }
        return RocketTemplate<RocketCollisionEnemy>("Rocket");
    }
    // The rocket gets no launch impulse and hangs 20 m up, away from cars, ground and wall, so the
    // contact made by hand is the one its script handles.
    static GameObject& MakeRocket(Script script) {
        return Instantiate(RocketOf(script), {0.0f, 20.0f, -20.0f}, math::kIdentity);
    }
    // Fills a Collision the way a script reads it: gameObject is the object of the collider
    // itself, while transform belongs to the attached rigidbody if there is one and otherwise to
    // the collider. The single contact point carries the place where the effect should appear.
    static Collision Contact(Collider& collider, Vector3 point) {
        Collision c;
        c.collider = &collider;
        c.gameObject = &collider.gameObject();
        Rigidbody* body = collider.attachedRigidbody();
        c.rigidbody = body;
        c.transform = body != nullptr ? &body->transform() : &collider.transform();
        ContactPoint p;
        p.point = point;
        c.contacts.push_back(p);
        return c;
    }
    // A car is struck on its "Carrozzeria" child. Ground and Wall have no such child, so their own
    // collider is taken. The named object must exist, as the result of Find is dereferenced
    // unchecked.
    static Collider& Hit(const std::string& target) {
        GameObject& o = *GameObject::Find(target);
        const Transform* body = o.transform().Find("Carrozzeria");
        return body != nullptr ? *body->gameObject().GetComponent<Collider>() : *o.GetComponent<Collider>();
    }
    // The order is player one, player two, ally, enemy, and the hurt column of the table indexes
    // into it. Changing the order here means changing that column too.
    std::vector<float> Healths() const {
        return {playerOne->GetComponent<Health>()->health.CurrentVal(),
                playerTwo->GetComponent<P2_Health>()->healthP2.CurrentVal(),
                static_cast<float>(ally->currentHealth), static_cast<float>(enemy->currentHealth)};
    }

    World world;
    GameObject* playerOne = nullptr;
    GameObject* playerTwo = nullptr;
    GameObject* allyCar = nullptr;
    GameObject* enemyCar = nullptr;
    AllyHealth* ally = nullptr;
    EnemyHealth* enemy = nullptr;
};

// The rows share one scene, so damage carries over. Each row therefore compares with the healths
// read just before its contact, which also proves that no other car lost anything.
TEST_F(RocketHitTest, EachRocketHurtsItsHostileTagsByFortyFiveAndGoesATenthOfASecondAfterAHit) {
    struct Case {
        const char* name;
        Script script;
        const char* target;  // a car's name (its body collider is hit), "Ground" or "Wall"
        int hurt;            // index into Healths(), -1 none
        bool hit;            // effect shown, rocket removed 0.1 s later; else it flies on
        const char* killer;  // the enemy's uccisore afterwards, "" none
    };
    const Case cases[] = {
        {"P1 on an enemy", Script::P1, "Enemy0", 3, true, "Car0"},
        {"P1 on an ally", Script::P1, "Ally0", -1, false, ""},
        {"P1 on player two", Script::P1, "Car0_P2", -1, false, ""},
        {"P1 on its own car", Script::P1, "Car0", -1, false, ""},
        {"P1 on the ground", Script::P1, "Ground", -1, true, ""},
        {"P2 on an enemy", Script::P2, "Enemy0", 3, true, "Car0_P2"},
        {"P2 on player one", Script::P2, "Car0", -1, false, ""},
        {"ally on an enemy", Script::Ally, "Enemy0", 3, true, ""},
        {"ally on a player", Script::Ally, "Car0", -1, false, ""},
        {"enemy on player one, health in the parents", Script::Enemy, "Car0", 0, true, ""},
        {"enemy on player two", Script::Enemy, "Car0_P2", 1, true, ""},
        {"enemy on a player-two body without P2_Health", Script::Enemy, "Bare_P2", -1, true, ""},
        {"enemy on an ally", Script::Enemy, "Ally0", 2, true, ""},
        {"enemy on an enemy", Script::Enemy, "Enemy0", -1, false, ""},
        {"enemy on a wall", Script::Enemy, "Wall", -1, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this the credit from an earlier row would remain, and the ally's rocket, which
        // should leave none, would seem to have set it.
        enemy->uccisore = nullptr;
        enemy->currentHealth = 100;  // three rockets would end it
        const std::vector<float> before = Healths();
        // The Ref turns false once the rocket is destroyed, so it can still be tested after the
        // removal.
        Ref<GameObject> rocket = &MakeRocket(c.script);
        const Vector3 point{1.0f, 2.0f, 3.0f};
        // Called through the shared base HitScript, so one line drives all four rocket scripts.
        rocket->GetComponent<HitScript>()->OnCollisionEnter(Contact(Hit(c.target), point));
        std::vector<float> expected = before;
        if (c.hurt >= 0) expected[static_cast<std::size_t>(c.hurt)] -= 45.0f;
        EXPECT_EQ(Healths(), expected);
        EXPECT_EQ(enemy->uccisore ? enemy->uccisore->name() : std::string(), c.killer);
        const std::vector<GameObject*> effects = Named("RocketHit");
        ASSERT_EQ(effects.size(), c.hit ? 1u : 0u);
        if (c.hit) {
            EXPECT_EQ(effects.front()->transform().position(), point);
        }
        EXPECT_FALSE(rocket->destroyPending()) << "a rocket outlives its hit";
        // The checks stand one step to either side of 0.1 s, so rounding of the summed frame times
        // cannot decide them.
        for (int i = 0; i < 4; ++i) world.Step(kDt);  // 0.08 s
        EXPECT_TRUE(rocket);
        for (int i = 0; i < 2; ++i) world.Step(kDt);  // 0.12 s
        EXPECT_EQ(static_cast<bool>(rocket), !c.hit);
        // A rocket that flew on has no removal pending from the contact, so it is cleared here
        // before the next row.
        if (rocket) Destroy(rocket.Get());
        // Six steps have passed already, so 42 more make 48, or 0.96 s; the four after them reach
        // 1.04 s and leave no effect for the next row to count.
        for (int i = 0; i < 42; ++i) world.Step(kDt);  // 0.96 s
        EXPECT_EQ(Named("RocketHit").size(), c.hit ? 1u : 0u);
        for (int i = 0; i < 4; ++i) world.Step(kDt);
        EXPECT_TRUE(Named("RocketHit").empty()) << "the effect lasts 1 s";
    }
}

TEST_F(RocketHitTest, EveryContactInTheTenthOfASecondCountsAgainAndTheKillerIsSetFirst) {
    std::vector<std::string> killerAtDamage;
    // The listener notes who holds the credit at the moment the health changes. If a script dealt
    // its damage before setting uccisore, the first entry would read "none".
    enemy->OnHealthPctChanged.Add([&](float) {
        killerAtDamage.push_back(enemy->uccisore ? enemy->uccisore->name() : std::string("none"));
    });
    Ref<GameObject> rocket = &MakeRocket(Script::P1);
    auto* script = rocket->GetComponent<HitScript>();
    script->OnCollisionEnter(Contact(Hit("Enemy0"), {}));
    world.Step(kDt);
    script->OnCollisionEnter(Contact(Hit("Enemy0"), {}));
    EXPECT_EQ(enemy->currentHealth, 10) << "touched twice within 0.1 s: 45 twice";
    EXPECT_EQ(killerAtDamage, (std::vector<std::string>{"Car0", "Car0"}));
    EXPECT_EQ(Named("RocketHit").size(), 2u);
    // With the step between the two contacts this makes six, 0.12 s after the first one.
    for (int i = 0; i < 5; ++i) world.Step(kDt);
    EXPECT_FALSE(rocket) << "the first hit's 0.1 s still counts";
}

TEST_F(RocketHitTest, ARealRocketStrikesTheWallAndIsRemovedJustAfter) {
    GameObject& aim = GameObject::Create("Aim");
    // The aim point faces +z at a height of 2 m, level with the middle of the wall and 9.5 m from
    // its near face. The cars stand at z = 0, behind it.
    aim.transform().SetPosition({-5.0f, 2.0f, 20.0f});
    world.Step(kDt);
    Ref<GameObject> rocket =
        shots::Launch(RocketOf(Script::P1), &aim.transform(), 100.0f, shots::kRocketLife, "test");
    ASSERT_TRUE(rocket);
    // The limit of 20 frames, 0.4 s, makes a rocket that misses fail the next assertion instead of
    // looping for ever.
    int frames = 0;
    while (Named("RocketHit").empty() && frames++ < 20) world.Step(kDt);
    ASSERT_FALSE(Named("RocketHit").empty()) << "the wall 10 m ahead is struck";
    EXPECT_NEAR(Named("RocketHit").front()->transform().position().z, 29.5f, 0.3f);
    for (int i = 0; i < 6; ++i) world.Step(kDt);
    EXPECT_FALSE(rocket);
    // A wall costs nobody health: all four still have their full 100.
    EXPECT_EQ(Healths(), (std::vector<float>{100.0f, 100.0f, 100.0f, 100.0f}));
}

}  // namespace
