// The bullets' hit scripts: the table of (bullet, tag hit) -> damage, effect and whether the bullet
// goes or flies on; the kill credit written before the damage; damage found on the body's object
// while the hostile test reads the hit collider's own tag; one hit per bullet; and real bullets
// fired at a car and a wall.
#include <gtest/gtest.h>

#include <memory>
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

// The step counts below are multiples of this: six steps, for example, are 0.12 s, just enough to
// outlast a 0.1 s effect.
constexpr float kDt = 0.02f;

enum class Script { P1, P2, Ally, Enemy };

class HitScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLayers();
        world.GetOrAddSystem<PhysicsSystem>();
        playerOne = &MakeCar("Car0", names::kPlayer, names::kPlayerIgnore, {-20.0f, 0.5f, 0.0f});
        playerOne->AddComponent<Health>();
        playerTwo = &MakeCar("Car0_P2", names::kPlayer2, names::kPlayerIgnore2, {-10.0f, 0.5f, 0.0f});
        playerTwo->AddComponent<P2_Health>();
        allyCar = &MakeCar("Ally0", names::kAlly, names::kAlly, {0.0f, 0.5f, 0.0f});
        ally = &allyCar->AddComponent<AllyHealth>();
        enemyCar = &MakeCar("Enemy0", names::kEnemy, names::kEnemy, {10.0f, 0.5f, 0.0f});
        enemy = &enemyCar->AddComponent<EnemyHealth>();
        // The wall gets a collider but no Rigidbody, so Contact takes its static branch for it.
        // With a depth of 1 centred on z = 30, its near face lies at z = 29.5.
        GameObject& wall = GameObject::Create("Wall");
        wall.SetTag(names::kNotWalkable);
        wall.transform().SetPosition({0.0f, 1.0f, 30.0f});
        wall.AddComponent<BoxCollider>().size = {40.0f, 2.0f, 1.0f};
        world.Step(kDt);
    }
    // Bullets appear 10 m up and 20 m behind the row of cars, clear of every collider made in
    // SetUp. A test delivers the hit itself by calling OnCollisionEnter, so a contact from the
    // physics step would count as an extra hit.
    static GameObject& MakeBullet(Script script) {
        TemplateRef t;
        switch (script) {
            case Script::P1:
                t = BulletTemplate<ProjectileImpact>("Bullet");
                break;
            case Script::P2:
                t = BulletTemplate<ProjectileImpactP2>("Bullet");
                break;
            case Script::Ally:
                t = BulletTemplate<ProjectileImpactAlly>("Bullet");
                break;
            case Script::Enemy:
                t = BulletTemplate<ProjectileImpactEnemyAI>("Bullet");
                break;
        }
        return Instantiate(t, {0.0f, 10.0f, -20.0f}, math::kIdentity);
    }
    /// The contact record a bullet gets when it strikes collider (on a body, or static).
    static Collision Contact(Collider& collider, Vector3 point) {
        // gameObject and transform can name different objects. For a collider below a car,
        // gameObject is the collider's own object while transform is that of the car's Rigidbody.
        // For a collider with no body both belong to the collider, and the null test keeps the
        // static case from dereferencing a missing body.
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
    // Body(car) is the object that carries the car's collider and the body tag. It is not the
    // Rigidbody, which attachedRigidbody supplies.
    static Collider& BodyCollider(GameObject& car) { return *Body(car).GetComponent<Collider>(); }
    /// Every car's health, in a comparable form.
    std::vector<float> Healths() const {
        // Case::hurt indexes this order: 0 player one, 1 player two, 2 ally, 3 enemy. Reordering
        // the list means renumbering the table. The healths are whole numbers, so they compare
        // exactly as floats.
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

TEST_F(HitScriptTest, EachBulletHurtsOnlyItsHostileTagsAndEveryUntaggedHitEndsIt) {
    struct Case {
        const char* name;
        Script script;
        const char* target;  // a car's name, or "Wall"
        int hurt;            // index into Healths(), -1 none
        bool effect;         // hit effect shown and bullet removed
        const char* killer;  // the enemy's uccisore afterwards, "" none
    };
    // Health carries over from row to row. The three rows that hurt the enemy take it from 100 to
    // 80, 60 and 40, so it stays alive through the table; two more such rows would bring it to
    // zero.
    const Case cases[] = {
        {"P1 on enemy", Script::P1, "Enemy0", 3, true, "Car0"},
        {"P1 on ally", Script::P1, "Ally0", -1, false, ""},
        {"P1 on itself", Script::P1, "Car0", -1, false, ""},
        {"P1 on player two", Script::P1, "Car0_P2", -1, false, ""},
        {"P1 on a wall", Script::P1, "Wall", -1, true, ""},
        {"P2 on enemy", Script::P2, "Enemy0", 3, true, "Car0_P2"},
        {"P2 on player one", Script::P2, "Car0", -1, false, ""},
        {"ally on enemy", Script::Ally, "Enemy0", 3, true, ""},
        {"ally on ally", Script::Ally, "Ally0", -1, false, ""},
        {"ally on a player", Script::Ally, "Car0", -1, false, ""},
        {"enemy on ally", Script::Enemy, "Ally0", 2, true, ""},
        {"enemy on player one", Script::Enemy, "Car0", 0, true, ""},
        {"enemy on player two", Script::Enemy, "Car0_P2", 1, true, ""},
        {"enemy on enemy", Script::Enemy, "Enemy0", -1, false, ""},
        {"enemy on a wall", Script::Enemy, "Wall", -1, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The credit outlives a row. Without this reset, "Car0" from the first row would still be
        // there when the second expects no killer.
        enemy->uccisore = nullptr;
        const std::vector<float> before = Healths();
        // A Ref turns false once its object is gone, which the check after the step relies on; a
        // plain pointer would dangle there.
        Ref<GameObject> bullet = &MakeBullet(c.script);
        GameObject& target = *GameObject::Find(c.target);
        Collider& hit = target.name() == "Wall" ? *target.GetComponent<Collider>() : BodyCollider(target);
        const Vector3 point{1.0f, 2.0f, 3.0f};
        bullet->GetComponent<HitScript>()->OnCollisionEnter(Contact(hit, point));
        std::vector<float> expected = before;
        // The guard has to come before the cast, because -1 turned into a size_t would index far
        // outside the list.
        if (c.hurt >= 0) expected[static_cast<std::size_t>(c.hurt)] -= 20.0f;
        EXPECT_EQ(Healths(), expected);
        // The bullet is marked for removal within the call but stays until the next step. That is
        // why the mark is checked here and the Ref after world.Step.
        EXPECT_EQ(bullet->destroyPending(), c.effect);
        const std::vector<GameObject*> sparks = Named("HitSpark");
        // ASSERT rather than EXPECT, since front() on an empty list would be undefined.
        ASSERT_EQ(sparks.size(), c.effect ? 1u : 0u);
        if (c.effect) {
            EXPECT_EQ(sparks.front()->transform().position(), point);
        }
        EXPECT_EQ(enemy->uccisore ? enemy->uccisore->name() : std::string(), c.killer);
        world.Step(kDt);
        EXPECT_EQ(static_cast<bool>(bullet), !c.effect);
        // A bullet that flew on would otherwise live into the following rows.
        if (bullet) Destroy(bullet.Get());
        // With the step above this makes seven, or 0.14 s. The spark must be gone before the next
        // row counts sparks by name.
        for (int i = 0; i < 6; ++i) world.Step(kDt);
        EXPECT_TRUE(Named("HitSpark").empty()) << "the effect lasts 0.1 s";
    }
}

TEST_F(HitScriptTest, APlayersBulletRecordsTheKillerBeforeTheDamage) {
    std::vector<std::string> killerAtDamage;
    // The listener runs while the damage is being applied, so it notes the credit as it stands at
    // that moment. Credit written after the damage would be recorded as "none", though a check at
    // the end of the hit would still find "Car0".
    enemy->OnHealthPctChanged.Add([&](float) {
        killerAtDamage.push_back(enemy->uccisore ? enemy->uccisore->name() : std::string("none"));
    });
    MakeBullet(Script::P1).GetComponent<HitScript>()->OnCollisionEnter(Contact(BodyCollider(*enemyCar), {}));
    ASSERT_EQ(killerAtDamage.size(), 1u);
    EXPECT_EQ(killerAtDamage.front(), "Car0");
    EXPECT_EQ(enemy->currentHealth, 80);
}

TEST_F(HitScriptTest, TheTagIsTheHitCollidersAndTheHealthIsOnTheBodysObject) {
    // A collider below the body tagged "Enemy" on a root whose own tag says nothing: the hit counts
    // and the damage reaches the EnemyHealth of the body's object.
    enemyCar->SetTag("Untagged");
    GameObject& bumper = GameObject::Create("Bumper", &enemyCar->transform());
    bumper.SetTag(names::kEnemy);
    auto& box = bumper.AddComponent<BoxCollider>();
    // Contact asks this box for its attachedRigidbody. If that were null, the record would carry
    // the bumper's transform, which has no EnemyHealth, and the split between tag and health would
    // go untested.
    world.Step(kDt);
    MakeBullet(Script::Ally).GetComponent<HitScript>()->OnCollisionEnter(Contact(box, {}));
    EXPECT_EQ(enemy->currentHealth, 80);
    // A collider tagged "Ally" on a red car is not hostile to an ally's bullet, whatever its body.
    bumper.SetTag(names::kAlly);
    // A second bullet is needed because the first has already spent its one hit and would ignore
    // any further contact.
    Ref<GameObject> bullet = &MakeBullet(Script::Ally);
    bullet->GetComponent<HitScript>()->OnCollisionEnter(Contact(box, {}));
    EXPECT_EQ(enemy->currentHealth, 80);
    EXPECT_FALSE(bullet->destroyPending());
}

TEST_F(HitScriptTest, APlayerHitWithoutItsHealthStillEndsTheBulletWithNoDamage) {
    // This car carries the player's tags but gets no Health component. It stands at z = 60, well
    // away from the four cars whose healths are compared.
    GameObject& bare = MakeCar("Bare", names::kPlayer, names::kPlayerIgnore, {0.0f, 0.5f, 60.0f});
    world.Step(kDt);
    const std::vector<float> before = Healths();
    Ref<GameObject> bullet = &MakeBullet(Script::Enemy);
    bullet->GetComponent<HitScript>()->OnCollisionEnter(Contact(BodyCollider(bare), {}));
    EXPECT_EQ(Healths(), before);
    EXPECT_TRUE(bullet->destroyPending());
    EXPECT_EQ(Named("HitSpark").size(), 1u);
}

TEST_F(HitScriptTest, ABulletHitsOnceEvenWithTwoContactsInOneStep) {
    GameObject& bullet = MakeBullet(Script::P1);
    auto* script = bullet.GetComponent<HitScript>();
    script->OnCollisionEnter(Contact(BodyCollider(*enemyCar), {}));
    // No step runs between the two calls, so the bullet still exists although it is marked for
    // removal. The script itself has to ignore the second contact; otherwise the enemy would be at
    // 60 with two sparks showing.
    script->OnCollisionEnter(Contact(BodyCollider(*enemyCar), {}));
    EXPECT_EQ(enemy->currentHealth, 80);
    EXPECT_EQ(Named("HitSpark").size(), 1u);
}

TEST_F(HitScriptTest, RealBulletsStrikeACarAndAWall) {
    // Fired 10 m in front of the enemy's side and, above every car, at the wall 30 m off.
    GameObject& aimAtCar = GameObject::Create("AimCar");
    aimAtCar.transform().SetPosition({10.0f, 0.6f, -10.0f});
    GameObject& aimAtWall = GameObject::Create("AimWall");
    // x = -5 lies midway between the cars at -10 and 0, and z = 20 is already past them, so
    // nothing stands between this aim point and the wall.
    aimAtWall.transform().SetPosition({-5.0f, 1.0f, 20.0f});
    world.Step(kDt);
    Ref<GameObject> atCar = shots::Launch(BulletTemplate<ProjectileImpact>("Bullet"), &aimAtCar.transform(),
                                          150.0f, shots::kBulletLife, "test");
    Ref<GameObject> atWall = shots::Launch(BulletTemplate<ProjectileImpactEnemyAI>("Bullet"),
                                           &aimAtWall.transform(), 150.0f, shots::kBulletLife, "test");
    int sparks = 0;
    for (int i = 0; i < 10; ++i) {
        world.Step(kDt);
        // A spark is counted again in each step it is alive, so the sum is larger than the number
        // of effects. The final check is therefore a lower bound.
        sparks += static_cast<int>(Named("HitSpark").size());
    }
    EXPECT_FALSE(atCar);
    EXPECT_FALSE(atWall);
    EXPECT_EQ(enemy->currentHealth, 80);
    // The bullet was launched from AimCar, yet the credit goes to player one's car: it follows
    // from the bullet's script, not from the object that fired.
    EXPECT_EQ(enemy->uccisore.Get(), playerOne);
    EXPECT_GE(sparks, 2);
}

}  // namespace
