// The item content: the gun, rocket, grenade, bomb and ice-ray pick-ups with their projectiles,
// thrown objects, beam and effects, the Desert spawner, the slot and sound source on every car's body with
// its aim points, the player roots' blast trigger, the HUD's fire button and icon group, the projectile
// layer, and the weapon dev scenes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>

#include "cars/AI/CombatDriver.h"
#include "cars/Input/ButtonToAxis.h"
#include "cars/PlayerScript/Health.h"
#include "cars/PlayerScript/P2_Health.h"
#include "combat/PUManager/PickUpSpin.h"
#include "combat/PUManager/PowerUpManager.h"
#include "common/MatchObject.h"
#include "platform/core/Assets.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"
#include "platform/render/Renderer.h"
#include "tests/support/CombatRig.h"

namespace {

using namespace platform;
using namespace combattest;

// Checks the shipped weapon content as data: templates are loaded by name, and their components,
// references and numbers are compared with what the tests expect. Most tests read the prototype
// inside a loaded template and never put it in the world; the spawner and rocket tests instantiate
// copies, and the last test loads whole scenes. SetUp has to come before any of this, because both
// the loads and the layer lookups depend on it. The case tables pair each template name with the
// script class it must carry, so a template wired to another side's script fails by name.
class CombatContentTest : public ::testing::Test {
protected:
    // The layers come first, since the tests compare layers through NameToLayer. Clearing the
    // asset cache keeps a template loaded by an earlier test from being handed out again, and the
    // template loader must be registered before the first Load. The world member already exists
    // here, because a fixture's members are constructed before SetUp runs.
    void SetUp() override {
        LoadLayers();
        AssetLibrary::Instance().ClearCache();
        RegisterTemplateLoader();
    }
    // The cast yields null when the asset is not a Template, so a caller may only dereference the
    // result for a name known to be a template.
    static TemplateRef Load(const std::string& name) {
        return std::dynamic_pointer_cast<Template>(
            AssetLibrary::Instance().Load(Template::kKind, Value(name)));
    }
    // The temporary TemplateRef ends with the return statement, so the reference is good only
    // while something else still owns the template. Don't clear the asset cache in a test that
    // holds such a reference. The name must resolve, as nothing is checked for null here.
    static const GameObject& Prototype(const std::string& name) { return *Load(name)->prototype; }
    World world;
};

TEST_F(CombatContentTest, TheGunPickUpIsATriggerOnASpinningIconWithItsBulletsAndSounds) {
    const GameObject& pickUp = Prototype("pickups/PU_Gun");
    EXPECT_EQ(pickUp.name(), "PU_Gun");
    EXPECT_EQ(pickUp.layer(), Layers::NameToLayer("Ignore Raycast"));
    const auto* trigger = pickUp.GetComponent<SphereCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_FLOAT_EQ(trigger->radius, 1.5f);
    const auto* gun = pickUp.GetComponent<OnTriggerPUShot>();
    ASSERT_NE(gun, nullptr) << "the pick-up component sits on the root with the trigger";
    // All four references are asserted before the names are read, because ASSERT leaves the test
    // at once while EXPECT would carry on into a null dereference below.
    ASSERT_TRUE(gun->projectile && gun->projectileP2 && gun->projectileAllyAI && gun->projectileEnemyAI);
    EXPECT_EQ(gun->projectile->prototype->name(), "Bullet_P1");
    EXPECT_EQ(gun->projectileP2->prototype->name(), "Bullet_P2");
    EXPECT_EQ(gun->projectileAllyAI->prototype->name(), "Bullet_Ally");
    EXPECT_EQ(gun->projectileEnemyAI->prototype->name(), "Bullet_Enemy");
    EXPECT_TRUE(gun->audio1 && gun->audio2);
    EXPECT_FALSE(gun->funcS);
    EXPECT_FALSE(gun->isDeathMatch);
    const auto* spin = pickUp.GetComponentInChildren<PickUpSpin>(true);
    ASSERT_NE(spin, nullptr);
    // The renderer must sit on the very object that spins; on a sibling or on the root the
    // component would turn something the player doesn't see turning.
    EXPECT_NE(spin->gameObject().GetComponent<MeshRenderer>(), nullptr);
}

TEST_F(CombatContentTest, BulletsAreLightSmallProjectilesWithTheirTwinsHitScript) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        // They ask for the exact class, since GetComponent also accepts derived classes, as its
        // use with Collider further down shows, and could then take one side's script for
        // another's.
        bool (*script)(const GameObject&);
    };
    const Case cases[] = {
        {"Bullet_P1", [](const GameObject& o) { return o.GetComponentExact<ProjectileImpact>() != nullptr; }},
        {"Bullet_P2",
         [](const GameObject& o) { return o.GetComponentExact<ProjectileImpactP2>() != nullptr; }},
        {"Bullet_Ally",
         [](const GameObject& o) { return o.GetComponentExact<ProjectileImpactAlly>() != nullptr; }},
        {"Bullet_Enemy",
         [](const GameObject& o) { return o.GetComponentExact<ProjectileImpactEnemyAI>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const GameObject& bullet = Prototype(std::string("projectiles/") + c.name);
        EXPECT_EQ(bullet.tag(), names::kProiettile);
        EXPECT_EQ(bullet.layer(), Layers::NameToLayer("Projectile"));
        const auto* body = bullet.GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->mass, 1.0f);
        EXPECT_FALSE(body->useGravity);
        // With discrete detection a body this small could be on one side of a thin collider in one
        // step and beyond it in the next, without ever touching it.
        EXPECT_EQ(body->collisionDetectionMode, CollisionDetectionMode::Continuous);
        const auto* capsule = bullet.GetComponent<CapsuleCollider>();
        ASSERT_NE(capsule, nullptr);
        EXPECT_FALSE(capsule->isTrigger);
        EXPECT_LE(capsule->radius, 0.15f);
        EXPECT_LE(capsule->height, 0.6f);
        EXPECT_TRUE(c.script(bullet));
        const auto* hit = bullet.GetComponent<HitScript>();
        ASSERT_TRUE(hit->explosionEffect);
        EXPECT_EQ(hit->explosionEffect->prototype->name(), "HitSpark");
    }
    // This rule belongs to the pair of layers and not to a bullet, so it is checked once, after
    // the loop. It holds for the rockets too, which are on the same layer.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(Layers::NameToLayer("Projectile"),
                                                 Layers::NameToLayer("Projectile")))
        << "projectiles never collide with one another";
}

TEST_F(CombatContentTest, TheDesertSpawnerHasEveryPickUpOnceAndFivePointsAMetreAboveTheGround) {
    // This test places a copy in the world instead of reading the prototype, so the points below
    // are measured where the spawner would really use them.
    GameObject& powerUps = Instantiate(Load("arenas/DesertPowerUps"));
    EXPECT_EQ(powerUps.name(), "PowerUps");
    const auto* spawner = powerUps.GetComponent<PowerUpManager>();
    ASSERT_NE(spawner, nullptr);
    EXPECT_FLOAT_EQ(spawner->timeToWait, 30.0f);
    EXPECT_EQ(spawner->maxPowerUps, 3);
    // Every pick-up template joins the one spawner every arena uses, once.
    std::multiset<std::string> listed;
    for (const auto& pickUp : spawner->powerUps) {
        ASSERT_TRUE(pickUp && pickUp->prototype);
        listed.insert(pickUp->prototype->name());
    }
    // Multisets keep duplicates: a pick-up listed twice gives two entries against one file and the
    // comparison fails, where plain sets would be equal. A new template file that nobody adds to
    // the spawner fails it as well.
    std::multiset<std::string> made;
    // Only files directly in the folder count, as this iterator doesn't descend into subfolders.
    // The file stem is compared with the prototype's name, so PU_Gun.json must hold a root object
    // called PU_Gun; renaming one without the other breaks the match.
    for (const auto& file : std::filesystem::directory_iterator(Content::Path("templates/pickups"))) {
        if (file.path().extension() == ".json") made.insert(file.path().stem().string());
    }
    EXPECT_EQ(listed, made);
    // Two empty collections would also compare equal, so this makes sure that something was really
    // listed.
    EXPECT_EQ(listed.count("PU_Gun"), 1u);
    ASSERT_EQ(spawner->Positions.size(), 5u);
    // Height is left out on purpose of the key: two points above one another count as one place,
    // and the size check below then gives 4 instead of 5. The floats are compared exactly, so
    // points a hair apart still count as two.
    std::set<std::tuple<float, float>> distinct;
    for (const auto& point : spawner->Positions) {
        ASSERT_TRUE(point);
        const Vector3 p = point->transform().position();
        EXPECT_NEAR(p.y, 1.0f, 0.2f);  // the Desert ground's top is at 0
        EXPECT_LT(std::abs(p.x), 95.0f);
        EXPECT_LT(std::abs(p.z), 95.0f);
        distinct.insert({p.x, p.z});
    }
    EXPECT_EQ(distinct.size(), 5u);
}

TEST_F(CombatContentTest, TheRocketPickUpHandsOutFourFastRocketsThatRemoveThemselves) {
    const GameObject& pickUp = Prototype("pickups/PU_Rocket");
    EXPECT_EQ(pickUp.name(), "PU_Rocket");
    EXPECT_EQ(pickUp.layer(), Layers::NameToLayer("Ignore Raycast"));
    const auto* trigger = pickUp.GetComponent<SphereCollider>();
    ASSERT_NE(trigger, nullptr);
    EXPECT_TRUE(trigger->isTrigger);
    EXPECT_FLOAT_EQ(trigger->radius, 1.5f);
    EXPECT_NE(pickUp.GetComponentInChildren<PickUpSpin>(true), nullptr);
    const auto* rockets = pickUp.GetComponent<OnTriggerPURocket>();
    ASSERT_NE(rockets, nullptr);
    EXPECT_TRUE(rockets->audio1 && rockets->audio2);
    struct Case {
        // This is a reference to the field in the pick-up's component, not a copy, so the table
        // must not outlive the prototype it was built from.
        const TemplateRef& rocket;
        const char* name;
        bool (*script)(const GameObject&);
    };
    // Each row ties a field to the name and the script expected there. Swapping two fields in the
    // template would still load and fly, and only these two checks would show that a rocket works
    // for the wrong side.
    const Case cases[] = {
        {rockets->projectile, "Rocket_P1",
         [](const GameObject& o) { return o.GetComponentExact<RocketCollision>() != nullptr; }},
        {rockets->projectileP2, "Rocket_P2",
         [](const GameObject& o) { return o.GetComponentExact<RocketCollisionP2>() != nullptr; }},
        {rockets->projectileAllyAI, "Rocket_Ally",
         [](const GameObject& o) { return o.GetComponentExact<RocketCollisionAlly>() != nullptr; }},
        {rockets->projectileEnemyAI, "Rocket_Enemy",
         [](const GameObject& o) { return o.GetComponentExact<RocketCollisionEnemy>() != nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.rocket && c.rocket->prototype);
        const GameObject& rocket = *c.rocket->prototype;
        EXPECT_EQ(rocket.name(), c.name);
        EXPECT_EQ(rocket.tag(), names::kProiettile) << "barrels react to it";
        EXPECT_EQ(rocket.layer(), Layers::NameToLayer("Projectile"));
        const auto* body = rocket.GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_FLOAT_EQ(body->mass, 1.0f);
        EXPECT_FALSE(body->useGravity);
        // At 100 m/s a physics step of 0.02 s, for example, moves the rocket 2 m, far enough to
        // jump a wall or much of a car unless the path between the two positions is tested.
        EXPECT_EQ(body->collisionDetectionMode, CollisionDetectionMode::Continuous) << "it flies at 100 m/s";
        const auto* collider = rocket.GetComponent<Collider>();
        ASSERT_NE(collider, nullptr);
        EXPECT_FALSE(collider->isTrigger);
        EXPECT_TRUE(c.script(rocket));
        // A copy's hit script removes that copy.
        GameObject& copy = Instantiate(c.rocket);
        const auto* hit = copy.GetComponent<RocketHit>();
        // The template's reference to its own root has to be remapped to the new copy when it is
        // instantiated. If it still pointed at the prototype, a hit would remove the wrong object
        // and leave the flying rocket in place.
        EXPECT_EQ(hit->rocket.Get(), &copy);
        ASSERT_TRUE(hit->explosionEffect && hit->explosionEffect->prototype);
        EXPECT_EQ(hit->explosionEffect->prototype->name(), "RocketHit");
        Destroy(copy);
    }
}

TEST_F(CombatContentTest, TheGrenadeAndBombPickUpsHandOutFourThrownObjectsEachWithTheirTwinsBlast) {
    struct Thrown {
        const char* name;
        bool (*script)(const GameObject&);
        float radius;
        bool sound;
    };
    struct Case {
        const char* pickUp;
        // Besides naming the row, this flag chooses the expected mass (10 for a bomb, 5 for a
        // grenade), the expected blast effect, and whether the pick-up must have the giant bomb
        // class.
        bool bomb;
        Thrown thrown[4];
    };
    const Case cases[] = {
        {"PU_Grenade",
         false,
         {{"Grenade_P1",
           [](const GameObject& o) { return o.GetComponentExact<GrenadeExplosion>() != nullptr; }, 10.0f,
           true},
          {"Grenade_P2",
           [](const GameObject& o) { return o.GetComponentExact<GrenadeExplosionP2>() != nullptr; }, 10.0f,
           true},
          {"Grenade_Ally",
           [](const GameObject& o) { return o.GetComponentExact<GrenadeExplosionAllyAI>() != nullptr; }, 5.0f,
           false},
          {"Grenade_Enemy",
           [](const GameObject& o) { return o.GetComponentExact<GrenadeExplosionEnemyAI>() != nullptr; },
           5.0f, false}}},
        {"PU_Bomb",
         true,
         {{"Bomb_P1",
           [](const GameObject& o) { return o.GetComponentExact<GiantBombExplosion>() != nullptr; }, 10.0f,
           true},
          {"Bomb_P2",
           [](const GameObject& o) { return o.GetComponentExact<GiantBombExplosionP2>() != nullptr; }, 10.0f,
           true},
          {"Bomb_Ally",
           [](const GameObject& o) { return o.GetComponentExact<GiantBombExplosionAllyAI>() != nullptr; },
           10.0f, false},
          {"Bomb_Enemy",
           [](const GameObject& o) { return o.GetComponentExact<GiantBombExplosionEnemyAI>() != nullptr; },
           10.0f, false}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pickUp);
        const GameObject& pickUp = Prototype(std::string("pickups/") + c.pickUp);
        EXPECT_EQ(pickUp.name(), c.pickUp);
        EXPECT_EQ(pickUp.layer(), Layers::NameToLayer("Ignore Raycast"));
        const auto* trigger = pickUp.GetComponent<SphereCollider>();
        ASSERT_NE(trigger, nullptr);
        EXPECT_TRUE(trigger->isTrigger);
        EXPECT_NE(pickUp.GetComponentInChildren<PickUpSpin>(true), nullptr);
        // Both pick-ups are reached through their common base, which lets one loop check them. The
        // exact lookup two lines on works both ways: PU_Bomb must have the bomb class and
        // PU_Grenade must not.
        const auto* throws = pickUp.GetComponent<ThrowPickUp>();
        ASSERT_NE(throws, nullptr);
        EXPECT_EQ(c.bomb, pickUp.GetComponentExact<OnTriggerPUGiantBomb>() != nullptr);
        EXPECT_TRUE(throws->audio1 && throws->audio2);
        if (!c.bomb) {
            ASSERT_TRUE(throws->explosionEffect);
            EXPECT_EQ(throws->explosionEffect->prototype->name(), "GrenadeBlast");
        }
        // The order has to match the rows of thrown (player one, player two, ally, enemy), because
        // index i pairs the two arrays. Pointers are used since C++ has no arrays of references.
        const TemplateRef* made[] = {&throws->grenade, &throws->grenadeP2, &throws->grenadeAllyAI,
                                     &throws->grenadeEnemyAI};
        for (int i = 0; i < 4; ++i) {
            const Thrown& t = c.thrown[i];
            SCOPED_TRACE(t.name);
            ASSERT_TRUE(*made[i] && (*made[i])->prototype);
            const GameObject& thrown = *(*made[i])->prototype;
            EXPECT_EQ(thrown.name(), t.name);
            EXPECT_EQ(thrown.tag(), "Untagged") << "barrels do not react to thrown objects";
            const auto* body = thrown.GetComponent<Rigidbody>();
            ASSERT_NE(body, nullptr);
            EXPECT_FLOAT_EQ(body->mass, c.bomb ? 10.0f : 5.0f);
            EXPECT_TRUE(body->useGravity);
            const auto* sphere = thrown.GetComponent<SphereCollider>();
            ASSERT_NE(sphere, nullptr);
            EXPECT_FALSE(sphere->isTrigger);
            EXPECT_TRUE(t.script(thrown));
            const auto* blast = thrown.GetComponent<Blast>();
            // The radius differs by side for grenades only: 10 for the two players and 5 for the
            // computer cars, while all four bombs use 10.
            EXPECT_FLOAT_EQ(blast->radius, t.radius);
            ASSERT_TRUE(blast->explosionEffect && blast->explosionEffect->prototype);
            EXPECT_EQ(blast->explosionEffect->prototype->name(), c.bomb ? "BombBlast" : "GrenadeBlast");
            // The clip is a field of the separate player classes, so each is tried in turn. If
            // none is present, sound stays null, and the check below tests that before
            // dereferencing it; a missing script and an empty clip therefore both count as no
            // sound, which is what the ally and enemy rows expect.
            const AudioClipRef* sound = nullptr;
            if (const auto* b = thrown.GetComponent<GrenadeExplosion>()) sound = &b->audio2;
            if (const auto* b = thrown.GetComponent<GrenadeExplosionP2>()) sound = &b->audio2;
            if (const auto* b = thrown.GetComponent<GiantBombExplosion>()) sound = &b->audio2;
            if (const auto* b = thrown.GetComponent<GiantBombExplosionP2>()) sound = &b->audio2;
            EXPECT_EQ(sound != nullptr && static_cast<bool>(*sound), t.sound)
                << "a player's blast has its own sound";
        }
    }
}

TEST_F(CombatContentTest, TheIceRayPickUpHandsOutAThinBeamAndATranslucentBlockNeitherOfThemSolid) {
    const GameObject& pickUp = Prototype("pickups/PU_IceRay");
    EXPECT_EQ(pickUp.layer(), Layers::NameToLayer("Ignore Raycast"));
    ASSERT_NE(pickUp.GetComponent<SphereCollider>(), nullptr);
    EXPECT_TRUE(pickUp.GetComponent<SphereCollider>()->isTrigger);
    EXPECT_NE(pickUp.GetComponentInChildren<PickUpSpin>(true), nullptr);
    const auto* rays = pickUp.GetComponent<OnTriggerIceRay>();
    ASSERT_NE(rays, nullptr);
    EXPECT_TRUE(rays->audioGet && rays->audioShot);
    ASSERT_TRUE(rays->line && rays->line->prototype);
    ASSERT_TRUE(rays->Ice && rays->Ice->prototype);
    const GameObject& beam = *rays->line->prototype;
    const GameObject& block = *rays->Ice->prototype;
    EXPECT_EQ(beam.name(), "IceBeam");
    EXPECT_EQ(block.name(), "IceBlock");
    EXPECT_FALSE(beam.activeSelf()) << "only a ray switches the template on, for its copy";
    for (const GameObject* o : {&beam, &block}) {
        SCOPED_TRACE(o->name());
        EXPECT_TRUE(o->GetComponentsInChildren<Collider>(true).empty()) << "nothing to collide with";
        EXPECT_FALSE(o->GetComponentsInChildren<MeshRenderer>(true).empty());
    }
    // The beam: thin, about 15 m along its forward axis, from its origin on.
    float reach = 0.0f;
    // Thickness is judged on every part, but the length is that of the part reaching furthest.
    // Sizes come straight from the mesh bounds, so scale and rotation on the transform are not
    // taken into account.
    for (const MeshRenderer* r : beam.GetComponentsInChildren<MeshRenderer>(true)) {
        const Vector3 size = r->mesh->boundsMax - r->mesh->boundsMin;
        EXPECT_LE(std::max(size.x, size.y), 0.3f);
        // The far end is the part's offset plus half its length: a 15 m mesh centred at 7.5
        // reaches 7.5 + 7.5 = 15 and passes, while the same mesh centred on the origin reaches
        // only 7.5 and fails.
        reach = std::max(reach, r->transform().localPosition().z + size.z * 0.5f);
    }
    EXPECT_NEAR(reach, 15.0f, 1.0f);
    // The block: translucent, about a car's size.
    for (const MeshRenderer* r : block.GetComponentsInChildren<MeshRenderer>(true)) {
        const Vector3 size = r->mesh->boundsMax - r->mesh->boundsMin;
        // Only the first material is looked at, so any further material on a block part is not
        // covered by this check.
        EXPECT_LT(r->materials.front()->color().a, 1.0f);
        EXPECT_GE(size.z, 4.2f);
        EXPECT_LE(size.z, 6.0f);
    }
}

TEST_F(CombatContentTest, EveryCarHasARearAimPointFacingBackAndEveryPlayerRootTheTriggerBlastsFind) {
    for (const char* name :
         {"Car0", "Car1", "Car2", "Car0_P2", "Enemy0", "Enemy1", "Enemy2", "Boss0", "Ally0", "Ally1"}) {
        SCOPED_TRACE(name);
        const GameObject& car = Prototype(std::string("cars/") + name);
        const Transform* rear = car.transform().Find("MirinoRear");
        ASSERT_NE(rear, nullptr);
        EXPECT_EQ(rear->parent(), &car.transform());
        const Transform* body = car.transform().Find("Carrozzeria");
        const auto* box = body->gameObject().GetComponent<BoxCollider>();
        // Rear face of the body box in the car root's space. With the body and box centre at 0 and
        // a length of 4.2, back is -2.1, and the aim point must lie below that. The sum assumes
        // that the body is neither rotated nor scaled under the root.
        const float back = body->localPosition().z + box->center.z - box->size.z * 0.5f;
        EXPECT_LT(rear->localPosition().z, back) << "behind the body";
        // Turning the forward axis by the local rotation gives a direction that is easy to test: a
        // yaw of 180 degrees gives z = -1. The tolerance of 0.001 allows about 2.5 degrees in any
        // direction, so pitch is limited as well as yaw.
        const Vector3 facing = rear->localRotation() * math::kForward;
        EXPECT_NEAR(facing.z, -1.0f, 1e-3f) << "it faces backward";
        const bool player = car.tag() == names::kPlayer || car.tag() == names::kPlayer2;
        const auto* trigger = car.GetComponent<SphereCollider>();
        // The lookup sees the root object alone, so the box on the body child doesn't count.
        // Comparing two booleans checks both directions: a player root without the trigger fails,
        // and so does a computer car with one.
        EXPECT_EQ(trigger != nullptr, player) << "only player roots carry a collider";
        if (!player) continue;
        EXPECT_TRUE(trigger->isTrigger);
        EXPECT_LE(trigger->radius, 0.5f);
        EXPECT_EQ(car.layer(), Layers::NameToLayer("Ignore Raycast")) << "unmasked casts pass it";
        // Either health class will do, because player one's and player two's cars use different
        // ones.
        const bool health = car.GetComponent<Health>() != nullptr || car.GetComponent<P2_Health>() != nullptr;
        EXPECT_TRUE(health) << "the health sits on the trigger's own object";
    }
}

TEST_F(CombatContentTest, EveryCarBodyHoldsTheSlotAndASoundSourceWithTheAimPointHalfAMetreAhead) {
    for (const char* name :
         {"Car0", "Car1", "Car2", "Car0_P2", "Enemy0", "Enemy1", "Enemy2", "Boss0", "Ally0", "Ally1"}) {
        SCOPED_TRACE(name);
        const GameObject& car = Prototype(std::string("cars/") + name);
        const Transform* body = car.transform().Find("Carrozzeria");
        ASSERT_NE(body, nullptr);
        const auto* slot = body->gameObject().GetComponent<PUManager>();
        ASSERT_NE(slot, nullptr);
        EXPECT_FALSE(slot->funcPU);
        const auto* source = body->gameObject().GetComponent<AudioSource>();
        ASSERT_NE(source, nullptr);
        // Otherwise the source would play as soon as a car appears, before any weapon sound is
        // asked for.
        EXPECT_FALSE(source->playOnAwake);
        const auto* box = body->gameObject().GetComponent<BoxCollider>();
        ASSERT_NE(box, nullptr);
        const Transform* aim = car.transform().Find("Mirino");
        ASSERT_NE(aim, nullptr);
        EXPECT_EQ(aim->parent(), &car.transform()) << "a direct child of the car root";
        // Front face of the body box, found like the rear one but with half the length added. A
        // 4.2 m body centred on the root gives 2.1, so the aim point may lie between 2.4 and 2.8.
        const float front = body->localPosition().z + box->center.z + box->size.z * 0.5f;
        EXPECT_NEAR(aim->localPosition().z - front, 0.5f, 0.2f);
        EXPECT_NEAR(aim->localEulerAngles().y, 0.0f, 1e-3f) << "it aims straight ahead";
    }
}

TEST_F(CombatContentTest, BothHudsCarryTheFireButtonCountAndTheIconGroup) {
    struct Case {
        const char* hud;
        bool buttonToAxis;
    };
    for (const Case& c : {Case{"ui/HUD", true}, Case{"ui/HUD_P2", false}}) {
        SCOPED_TRACE(c.hud);
        const GameObject& hud = Prototype(c.hud);
        const Transform* button = hud.transform().Find("Firebutton");
        ASSERT_NE(button, nullptr);
        EXPECT_NE(button->gameObject().GetComponentInChildren<Text>(true), nullptr) << "the ammo count";
        const auto* axis = button->gameObject().GetComponent<ButtonToAxis>();
        // The test is two-way: player one's button must drive the axis, and player two's must not
        // have the component at all.
        EXPECT_EQ(axis != nullptr, c.buttonToAxis);
        if (axis != nullptr) {
            EXPECT_EQ(axis->axis, "Fire1");
            EXPECT_FLOAT_EQ(axis->value, 1.0f);
            EXPECT_EQ(axis->responseSpeed, 1000) << "a press reads exactly 1 at once";
        }
        const Transform* icons = hud.transform().Find("Mask/WhiteCircle/PowerUp_Icons");
        ASSERT_NE(icons, nullptr);
        // The item icons must all start hidden while NO-Powerup starts shown, so a fresh HUD
        // displays the empty slot. An item icon left active in the template would show beside it.
        for (const std::string& icon : ItemIcons()) {
            const Transform* t = icons->Find(icon);
            ASSERT_NE(t, nullptr) << icon;
            EXPECT_FALSE(t->gameObject().activeSelf()) << icon;
        }
        const Transform* none = icons->Find("NO-Powerup");
        ASSERT_NE(none, nullptr);
        EXPECT_TRUE(none->gameObject().activeSelf());
    }
}

TEST_F(CombatContentTest, TheWeaponSceneHoldsThePickUpTheStandingEnemyAndAQuickSpawner) {
    // Each load in this test replaces the scene before it, as the check that PU_Gun is gone
    // confirms. Pointers found in one scene must not be used after the next load, which is why
    // every block looks its objects up again.
    SceneManager::LoadSceneNow("WeaponTest");
    GameObject* match = match::FindByName();
    ASSERT_NE(match, nullptr);
    EXPECT_TRUE(match::ComputerCarsTakePickUps()) << "only the input tables";
    GameObject* car = GameObject::FindWithTag(names::kPlayer);
    ASSERT_NE(car, nullptr);
    GameObject* pickUp = GameObject::Find("PU_Gun");
    ASSERT_NE(pickUp, nullptr);
    const Vector3 ahead = pickUp->transform().position() - car->transform().position();
    EXPECT_NEAR(ahead.z, 10.0f, 0.5f);
    EXPECT_NEAR(ahead.x, 0.0f, 0.5f);
    GameObject* enemy = GameObject::Find("Enemy0");
    ASSERT_NE(enemy, nullptr);
    EXPECT_NEAR(enemy->transform().position().z - car->transform().position().z, 30.0f, 0.5f);
    // The enemy keeps its driver component but has it switched off, so it stays where the scene
    // puts it and the distances checked here still hold when the weapon is fired.
    EXPECT_FALSE(enemy->GetComponent<CombatDriver>()->enabled());
    const auto* spawner = GameObject::Find("PowerUps")->GetComponent<PowerUpManager>();
    // The arena's spawner waits 30 s; this short wait lets someone trying the scene see spawned
    // pick-ups almost at once.
    EXPECT_FLOAT_EQ(spawner->timeToWait, 2.0f);
    SceneManager::LoadSceneNow("WeaponTest_Rocket");
    EXPECT_EQ(GameObject::Find("PU_Gun"), nullptr);
    GameObject* rockets = GameObject::Find("PU_Rocket");
    ASSERT_NE(rockets, nullptr);
    EXPECT_NEAR(
        rockets->transform().position().z - GameObject::FindWithTag(names::kPlayer)->transform().position().z,
        10.0f, 0.5f);
    EXPECT_FALSE(GameObject::Find("Enemy0")->GetComponent<CombatDriver>()->enabled());
    SceneManager::LoadSceneNow("WeaponTest_Grenade");
    ASSERT_NE(GameObject::Find("PU_Grenade"), nullptr);
    const float grenadeAt = GameObject::Find("PU_Grenade")->transform().position().z;
    // The 10 m are measured from the pick-up and not from the car. With the player coming to rest
    // about 2 m past it, 8 m remain.
    EXPECT_NEAR(GameObject::Find("Enemy0")->transform().position().z - grenadeAt, 10.0f, 0.5f)
        << "about 8 m ahead of where the player stops past the pick-up";
    EXPECT_FALSE(GameObject::Find("Enemy0")->GetComponent<CombatDriver>()->enabled());
    SceneManager::LoadSceneNow("WeaponTest_Bomb");
    ASSERT_NE(GameObject::Find("PU_Bomb"), nullptr);
    EXPECT_LT(GameObject::Find("Enemy0")->transform().position().z,
              GameObject::FindWithTag(names::kPlayer)->transform().position().z - 3.0f)
        << "the enemy stands behind the car";
    SceneManager::LoadSceneNow("WeaponTest_IceRay");
    ASSERT_NE(GameObject::Find("PU_IceRay"), nullptr);
    const float rayAt = GameObject::Find("PU_IceRay")->transform().position().z;
    // The tolerance keeps the gap between 11.5 and 12.5, so it stays clear of both limits, 10 and
    // 15.
    EXPECT_NEAR(GameObject::Find("Enemy0")->transform().position().z - rayAt, 12.0f, 0.5f)
        << "in player one's range of 15, outside player two's 10";
    EXPECT_FALSE(GameObject::Find("Enemy0")->GetComponent<CombatDriver>()->enabled());
    // The computer cars' scenes: one weapon on the road between them and the only one spawned.
    struct AIScene {
        const char* scene;
        const char* pickUp;
    };
    for (const AIScene& c : {AIScene{"WeaponTest_AI", "PU_Gun"}, AIScene{"WeaponTest_AI_Rocket", "PU_Rocket"},
                             AIScene{"WeaponTest_AI_IceRay", "PU_IceRay"}}) {
        const char* pickUp = c.pickUp;
        SCOPED_TRACE(pickUp);
        SceneManager::LoadSceneNow(c.scene);
        // No player car may be present, so whatever happens in these scenes is the work of the
        // computer cars alone.
        EXPECT_EQ(GameObject::FindWithTag(names::kPlayer), nullptr);
        EXPECT_NE(GameObject::Find("Ally0"), nullptr);
        EXPECT_NE(GameObject::Find("Enemy0"), nullptr);
        EXPECT_NE(GameObject::Find(pickUp), nullptr);
        const auto* aiSpawner = GameObject::Find("PowerUps")->GetComponent<PowerUpManager>();
        // This has to be an ASSERT, since front() on an empty list is undefined.
        ASSERT_EQ(aiSpawner->powerUps.size(), 1u);
        EXPECT_EQ(aiSpawner->powerUps.front()->prototype->name(), pickUp);
    }
}

}  // namespace
