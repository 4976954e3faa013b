// Explosive barrels: which contacts arm them or set them off, the arming blink with its beeps and
// the blast 2.34 s after the contact, the blast's table of (blast, collider, distance, star) ->
// damage and shake, the oil barrel's props, one blast per barrel, and a pause that holds the blink.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "cars/Props/ObjectHitEffect.h"
#include "combat/PowerUp/OnTriggerStella.h"
#include "combat/PowerUp/StellaPowerUP.h"
#include "combat/PowerUp/StellaPowerUPP2.h"
#include "combat/Shooter/Explosion.h"
#include "combat/Shooter/ExplosionOilBarrel.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"
#include "platform/fx/CameraShaker.h"
#include "tests/game/combat/PowerUp/PowerUpRig.h"

namespace {

using namespace platform;
using namespace combattest;
using namespace poweruptest;

/// The arming sound's template: a sound object that plays when it is made.
TemplateRef ArmBeep() {
    // The static local runs its lambda on the first call and keeps the template for the rest of
    // the run, so barrels in later tests and worlds share one prototype. MakeBarrel stores a
    // pointer into that prototype, which stays valid because the template is held here.
    static TemplateRef beep = [] {
        // CountNamed looks for this name. This template has no part that removes its copies, so in
        // the tests that use it the count is the total of beeps so far: four flashes leave four
        // objects.
        TemplateRef t = NamedTemplate("ArmBeep");
        auto& source = t->prototype->AddComponent<AudioSource>();
        source.clip = Clip("beep");
        source.playOnAwake = true;
        return t;
    }();
    return beep;
}

/// A barrel at position: a rigid body of 30 kg with a solid collider, the barrel component, and
/// its lit part "Lit" with one material (two for the oil barrel).
template <class Barrel>
Barrel& MakeBarrel(Vector3 position, const std::string& name = "Barrel") {
    // Builds the root with body and collider first, then the lit child, then the barrel component,
    // whose fields are filled in last. Callers run a frame between this call and the first contact
    // or coroutine, so the barrel meets its first event fully wired.
    GameObject& root = GameObject::Create(name);
    root.transform().SetPosition(position);
    auto& body = root.AddComponent<Rigidbody>();
    body.mass = 30.0f;
    body.isKinematic = true;  // stays put under the tests' cars
    auto& shape = root.AddComponent<CapsuleCollider>();
    shape.radius = 0.4f;
    shape.height = 1.2f;
    GameObject& lit = GameObject::Create("Lit", &root.transform());
    auto& look = lit.AddComponent<MeshRenderer>();
    look.materials = {Material::Create("Barrel_Paint", {0.8f, 0.1f, 0.1f, 1.0f})};
    // The extra material gives the oil barrel a slot 1. The tests expect the oil barrel to flash
    // slot 1 and the plain one slot 0, so a plain barrel gets by with a single material.
    if constexpr (std::is_same_v<Barrel, ExplosionOilBarrel>)
        look.materials.push_back(Material::Create("Barrel_Band", {1.0f, 1.0f, 1.0f, 1.0f}));
    auto& barrel = root.AddComponent<Barrel>();
    // The names given to the two effects are what the tests count: BarrelFlash for the short
    // flash, BarrelExplosion for the longer explosion. Renaming a template here would make those
    // counts drop to 0.
    barrel.tinyExplosion = NamedTemplate("BarrelFlash");
    barrel.prefab = NamedTemplate("BarrelExplosion");
    barrel.meshBarileIlluminata = &lit;
    // Points at the AudioSource on the prototype, not at one in the scene. A sound is heard when
    // the barrel makes a copy, and each copy is a new object named ArmBeep.
    barrel.suonoAttivazione = ArmBeep()->prototype->GetComponent<AudioSource>();
    return barrel;
}

/// A contact record as the barrel gets it from the other side's collider object.
Collision ContactWith(GameObject& other) {
    // Three fields are filled in and the rest keep their defaults. The tag that decides the
    // outcome is read from the object passed in, so callers hand over the part that would touch:
    // Body(ally) for a car, the projectile itself for a bullet or grenade.
    Collision c;
    c.gameObject = &other;
    c.collider = other.GetComponent<Collider>();
    c.transform = &other.transform();
    return c;
}

// Walks every object of the current world. Objects already marked for destruction are left out, so
// an effect stops counting as soon as its removal is requested, not when it is finally gone.
int CountNamed(const std::string& name) {
    int n = 0;
    World::Current().ForEachObject([&](GameObject& o) {
        // Precedence makes this n += ((same name and not pending) ? 1 : 0): a match adds 1,
        // anything else 0. Returning true afterwards keeps the walk going to the next object.
        n += o.name() == name && !o.destroyPending() ? 1 : 0;
        return true;
    });
    return n;
}

// Reads the material the renderer draws with, not the shared one in its materials list, because
// the blink changes the former. The barrel must still exist when this is called, and slot must be
// one that MakeBarrel filled: 0, or 0 and 1 for the oil barrel.
const Material& Flashing(const ExplosiveBarrel& barrel, int slot) {
    return barrel.meshBarileIlluminata->GetComponent<MeshRenderer>()->DrawnMaterial(slot);
}

// Adds to the power-up fixture what a blast looks up: a match and one tagged camera per player, so
// that a hit on a player has a camera to shake.
class BarrelTest : public PowerUpTest {
protected:
    void SetUp() override {
        PowerUpTest::SetUp();
        MakeMatch<void>();
        mainCamera = &GameObject::Create("MainCamera");
        mainCamera->SetTag(names::kMainCamera);
        secondCamera = &GameObject::Create("MainCameraP2");
        secondCamera->SetTag(names::kMainCameraP2);
    }
    /// Frames until the barrel is gone, at most seconds; the game time that took.
    double UntilGone(const Ref<GameObject>& barrel, float seconds = 5.0f) {
        // Game time, not a frame count, so frames stepped at time scale 0 add nothing to the
        // result. Reaching the limit is not reported as a failure: the caller has to check the
        // reference or put an upper bound on the time returned.
        const double from = world.time();
        for (int i = 0; i < static_cast<int>(seconds / kDt) && barrel; ++i) world.Step(kDt);
        return world.time() - from;
    }
    GameObject* mainCamera = nullptr;
    GameObject* secondCamera = nullptr;
};

// Calls the contact handler directly, so the contact falls on a known game time, then samples the
// blink once a frame until the barrel is gone. Both cars stand within the blast, the ally 3 m away
// and the enemy about 4.2 m (3 and 3 along two axes), so each should lose 20 of its 100.
TEST_F(BarrelTest, AnAllyArmsItFourRedFlashesEachWithABeepThenTheBlastAfterTwoPointThreeFourSeconds) {
    GameObject& ally = AllyCar("Ally0", {0.0f, 0.5f, 3.0f});
    GameObject& enemy = EnemyCar("Enemy0", {3.0f, 0.5f, -3.0f});
    Frames(1);
    Explosion& barrel = MakeBarrel<Explosion>(Vector3(0.0f));
    Ref<GameObject> alive = &barrel.gameObject();
    Frames(1);
    const double contact = world.time();
    barrel.OnCollisionEnter(ContactWith(Body(ally)));
    EXPECT_TRUE(barrel.giaAttivato);
    std::vector<double> onsets;
    std::vector<int> beeps;
    bool wasLit = false;
    // The barrel may be touched only while alive holds, hence the test before each pass. The limit
    // of 3.0 s lies past the expected 2.34 s and ends the loop if the barrel does not go off.
    while (alive && world.time() < contact + 3.0) {
        const bool lit = Flashing(barrel, 0).IsKeywordEnabled("_EMISSION");
        // Records a flash on the change from dark to lit, so a flash that lasts many frames adds
        // one entry. Sampling comes before the step, so the first flash, lit within the contact
        // call itself, gets onset 0.
        if (lit && !wasLit) {
            onsets.push_back(world.time() - contact);
            beeps.push_back(CountNamed("ArmBeep"));
            EXPECT_EQ(Flashing(barrel, 0).GetColor("_EmissionColor"), Color(0.9f, 0.2f, 0.2f, 1.0f));
        }
        wasLit = lit;
        // True in each frame from the second flash up to the third, so the enemy's contact is
        // repeated many times while the barrel is armed. Were any of them to start another blink,
        // the beep count and the onsets below would no longer fit.
        if (onsets.size() == 2) barrel.OnCollisionEnter(ContactWith(Body(enemy)));  // a second car
        world.Step(kDt);
    }
    const double blast = world.time() - contact;
    // A wait ends in the first frame at or past its end, so each of the nine waits may take up to
    // a frame more than its seconds.
    ASSERT_EQ(onsets.size(), 4u);
    // The first onset is 0, so the second is the length of one flash plus one gap, nominally 0.56
    // s. Four periods and the closing wait give 4 * 0.56 + 0.1 = 2.34 s. Each period holds two
    // waits, which is why its upper bound allows two frames.
    const double period = onsets[1];
    EXPECT_GE(period, 0.56 - 1e-6);
    EXPECT_LE(period, 0.56 + 2.0 * kDt + 1e-6);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(onsets[i], period * i, 1e-6) << i;
        EXPECT_EQ(beeps[i], i + 1) << "one beep copy per flash";
    }
    // The last flash starts after three periods and its own period ends after four, so what
    // remains is the closing wait. With nominal values: 2.34 - 1.68 - 0.56 = 0.10 s.
    EXPECT_GE(blast - onsets[3] - period, 0.1 - 1e-6) << "0.1 s after the last flash";
    EXPECT_LE(blast - onsets[3] - period, 0.1 + kDt + 1e-6);
    EXPECT_GE(blast, 2.34 - 1e-6);
    EXPECT_LE(blast, 2.34 + 9.0 * kDt + 1e-6);
    EXPECT_EQ(CountNamed("ArmBeep"), 4) << "the second car changed nothing";
    EXPECT_EQ(CountNamed("BarrelFlash"), 1);
    EXPECT_EQ(CountNamed("BarrelExplosion"), 1);
    EXPECT_EQ(ally.GetComponent<AllyHealth>()->currentHealth, 80);
    EXPECT_EQ(enemy.GetComponent<EnemyHealth>()->currentHealth, 80);
    // The two waits add up: 1.1 s is past the flash's life of 1 s but well within the explosion's
    // 3 s, and a further 2.0 s makes 3.1 s, just past it.
    Seconds(1.1f);
    EXPECT_EQ(CountNamed("BarrelFlash"), 0) << "the flash lives 1 s";
    EXPECT_EQ(CountNamed("BarrelExplosion"), 1);
    Seconds(2.0f);
    EXPECT_EQ(CountNamed("BarrelExplosion"), 0) << "the explosion lives 3 s";
}

// The bullet and grenade hang 5 m up and 20 m off to either side, so they cannot touch the barrel
// by themselves. The hand-made contact records are what link them to it.
TEST_F(BarrelTest, ABulletSetsItOffInTheNextFrameTwoInOneFrameStillGiveOneBlastAndAGrenadeNothing) {
    GameObject& enemy = EnemyCar("Enemy0", {3.0f, 0.5f, 0.0f});
    GameObject& bullet =
        Instantiate(BulletTemplate<ProjectileImpact>("Bullet_P1"), {0, 5, -20}, math::kIdentity);
    GameObject& grenade =
        Instantiate(GrenadeTemplate<GrenadeExplosion>("Grenade_P1"), {0, 5, 20}, math::kIdentity);
    grenade.GetComponent<Rigidbody>()->isKinematic = true;
    Destroy(grenade.GetComponent<GrenadeExplosion>());  // its own fuse is not under test
    Frames(1);
    Explosion& barrel = MakeBarrel<Explosion>(Vector3(0.0f));
    Ref<GameObject> alive = &barrel.gameObject();
    Frames(1);

    barrel.OnCollisionEnter(ContactWith(grenade));
    // Thirty frames give a delayed blast time to show itself. Checking giaAttivato as well rules
    // out that the grenade quietly armed the barrel, whose blast would come much later than this.
    Frames(30);
    EXPECT_TRUE(alive) << "an untagged grenade does nothing";
    EXPECT_FALSE(barrel.giaAttivato);

    // Two contacts with no step between them fall in the same frame, before the blast of the first
    // has run. Both must end in one blast: a second would leave the enemy at 60 instead of 80 and
    // make another BarrelExplosion.
    barrel.OnCollisionEnter(ContactWith(bullet));
    barrel.OnCollisionEnter(ContactWith(bullet));
    // The contact call by itself changes nothing visible. The blast comes in the next step and the
    // barrel is gone by the step after that, so the order of these checks and steps matters.
    EXPECT_TRUE(alive);
    EXPECT_EQ(CountNamed("BarrelFlash"), 0);
    world.Step(kDt);
    EXPECT_EQ(CountNamed("BarrelFlash"), 1) << "one frame later";
    EXPECT_EQ(CountNamed("BarrelExplosion"), 1) << "one blast";
    EXPECT_EQ(enemy.GetComponent<EnemyHealth>()->currentHealth, 80) << "hit once";
    EXPECT_FALSE(enemy.GetComponent<EnemyHealth>()->uccisore) << "no kill credit";
    world.Step(kDt);
    EXPECT_FALSE(alive);
}

// The other tests here call the handler themselves; this one lets the physics system deliver the
// contacts. The barrels stand 40 m apart, so neither the car nor the blast of one can disturb the
// other.
TEST_F(BarrelTest, ThePhysicsContactsOfACarBodyAndOfAFlyingBulletReachIt) {
    GameObject& enemy = EnemyCar("Enemy0", {0.0f, 0.5f, 30.0f});
    Frames(1);
    Explosion& plain = MakeBarrel<Explosion>({0.0f, 0.5f, 0.0f});
    Explosion& other = MakeBarrel<Explosion>({40.0f, 0.5f, 0.0f}, "Barrel2");
    Ref<GameObject> otherAlive = &other.gameObject();
    Frames(1);
    // The car is placed there rather than driven, and the two frames that follow let physics find
    // the touching bodies and report them.
    enemy.transform().SetPosition({0.0f, 0.5f, 2.3f});  // its body's front against the barrel
    Frames(2);
    EXPECT_TRUE(plain.giaAttivato) << "the bump armed it";
    GameObject& bullet =
        Instantiate(BulletTemplate<ProjectileImpact>("Bullet_P1"), {40, 0.5f, -10}, math::kIdentity);
    // From z = -10 at 100 m/s the bullet needs about 0.1 s to reach the barrel at z = 0. The
    // frames run next must cover that flight and also the frames in which the barrel blasts and is
    // removed.
    bullet.GetComponent<Rigidbody>()->SetVelocity({0.0f, 0.0f, 100.0f});
    Frames(12);
    EXPECT_FALSE(otherAlive) << "the bullet set it off";
}

// Checks that the immediate blast replaces the armed one. The blink belongs to the barrel, so it
// must stop when the barrel goes and not bring a second blast at 2.34 s.
TEST_F(BarrelTest, AnArmedBarrelHitByABulletBlastsOnceAndTheBlinkEndsWithIt) {
    GameObject& ally = AllyCar("Ally0", {0.0f, 0.5f, 3.0f});
    GameObject& bullet =
        Instantiate(BulletTemplate<ProjectileImpact>("Bullet_P1"), {0, 5, -20}, math::kIdentity);
    Frames(1);
    Explosion& barrel = MakeBarrel<Explosion>(Vector3(0.0f));
    Frames(1);
    barrel.OnCollisionEnter(ContactWith(Body(ally)));
    // After 1.0 s the flashes at 0 and 0.56 s have begun and the one at 1.12 s has not, hence the
    // two beeps expected below.
    Seconds(1.0f);
    barrel.OnCollisionEnter(ContactWith(bullet));
    // Brings the time since arming to 4 s, well past 2.34 s, so a blink that went on would have
    // added beeps and a second blast. The explosion is made a frame after the bullet's contact and
    // lives 3 s, so it is still there to be counted.
    Seconds(3.0f);
    EXPECT_EQ(CountNamed("BarrelExplosion"), 1);
    EXPECT_EQ(CountNamed("ArmBeep"), 2) << "the blink went with the barrel";
    EXPECT_EQ(ally.GetComponent<AllyHealth>()->currentHealth, 80);
}

TEST_F(BarrelTest, TheBlastHurtsByTagAndDistanceSparesAStarOnlyWhenArmedAndShakesOnlyThen) {
    // Each value selects a block of the switch below, which builds the car and says how to read
    // its loss. PlayerRootOnly is player one's car with the tag taken off its body, leaving the
    // root trigger as the one part marked as a player.
    enum class Target {
        Enemy,
        Ally,
        PlayerOne,
        PlayerTwo,
        EnemyWithoutHealth,
        PlayerRootOnly,
        EnemyTwoColliders
    };
    // Held means the star component sits on the body but is disabled. Used means it was picked up
    // and fired, so that shotted is true.
    enum class Star { None, Held, Used };
    // The flag armed chooses between the blink with its blast, Explode, and the immediate blast,
    // Explode2. The distance runs along x to the car's centre, and damage is the total lost,
    // summed over all colliders hit.
    struct Case {
        const char* name;
        bool armed;
        Target target;
        float distance;
        Star star;
        int damage;
        bool shake;
    };
    // Rows are meant to be read in pairs. A held star costs player one 0 when armed but 20 when
    // immediate, and the same 20 damage shakes the camera when armed but not when immediate. Two
    // enemy colliders on one car give 2 * 20 = 40: the blast counts colliders, not cars.
    const Case cases[] = {
        {"an enemy at 3 m", true, Target::Enemy, 3.0f, Star::None, 20, false},
        {"an ally at 3 m", true, Target::Ally, 3.0f, Star::None, 20, false},
        {"player one's body at 4 m, armed", true, Target::PlayerOne, 4.0f, Star::None, 20, true},
        {"player two's body at 4 m, armed", true, Target::PlayerTwo, 4.0f, Star::None, 20, true},
        {"player one with a star held, armed", true, Target::PlayerOne, 4.0f, Star::Held, 0, false},
        {"player one with a star in use, armed", true, Target::PlayerOne, 4.0f, Star::Used, 0, false},
        {"player two with a star held, armed", true, Target::PlayerTwo, 4.0f, Star::Held, 0, false},
        {"player one, immediate", false, Target::PlayerOne, 4.0f, Star::None, 20, false},
        {"player one with a star held, immediate", false, Target::PlayerOne, 4.0f, Star::Held, 20, false},
        {"an enemy 6 m away", true, Target::Enemy, 6.0f, Star::None, 0, false},
        {"player one 6 m away", true, Target::PlayerOne, 6.0f, Star::None, 0, false},
        {"an enemy body without health", true, Target::EnemyWithoutHealth, 3.0f, Star::None, 0, false},
        {"only a player's root trigger", true, Target::PlayerRootOnly, 2.0f, Star::None, 0, false},
        {"a car with two enemy colliders", false, Target::EnemyTwoColliders, 3.0f, Star::None, 40, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets its own world, so no car, star or effect from an earlier row is in reach.
        // The fixture set up a different world, so layers, physics, match and cameras are made
        // again here, and the fixture's own camera pointers must not be used.
        World scene;
        LoadLayers();
        scene.GetOrAddSystem<PhysicsSystem>();
        MakeHud(names::kUI);
        MakeHud(names::kUIP2);
        MakeMatch<void>();
        GameObject& camera = GameObject::Create("MainCamera");
        camera.SetTag(names::kMainCamera);
        GameObject& camera2 = GameObject::Create("MainCameraP2");
        camera2.SetTag(names::kMainCameraP2);
        // An enemy always stands 4 m off on the other side, so a skipped collider ends nothing.
        GameObject& witness = EnemyCar("Witness", {0.0f, 0.5f, -4.0f});
        const Vector3 at{c.distance, 0.5f, 0.0f};
        // The loss sits in a different component for each kind of target, so each block stores how
        // to read it and the call comes after the blast. The car must stay in the scene until
        // then.
        std::function<int()> lost;
        // Stays null for targets that are not players. The shake check below then yields false
        // without looking at a camera.
        GameObject* hitCamera = nullptr;
        switch (c.target) {
            case Target::Enemy:
            case Target::EnemyTwoColliders: {
                GameObject& car = EnemyCar("Enemy0", at);
                if (c.target == Target::EnemyTwoColliders) {
                    // No local position is set, so the bumper lies at the car's centre and is in
                    // reach whenever the body is. Both colliders lead to the single EnemyHealth on
                    // the car, which therefore takes two hits.
                    GameObject& bumper = GameObject::Create("Bumper", &car.transform());
                    bumper.SetTag(names::kEnemy);
                    bumper.AddComponent<BoxCollider>().size = {1.8f, 0.4f, 0.4f};
                }
                auto* h = car.GetComponent<EnemyHealth>();
                lost = [h] { return 100 - h->currentHealth; };
                break;
            }
            case Target::Ally: {
                auto* h = AllyCar("Ally0", at).GetComponent<AllyHealth>();
                lost = [h] { return 100 - h->currentHealth; };
                break;
            }
            case Target::EnemyWithoutHealth: {
                GameObject& car = MakeCar("Enemy0", names::kEnemy, names::kEnemy, at);
                // Gives 0 as long as the car has no EnemyHealth and -1 if one has appeared, so the
                // row fails if the component were added on the way.
                lost = [&car] { return car.GetComponent<EnemyHealth>() != nullptr ? -1 : 0; };
                break;
            }
            case Target::PlayerOne:
            case Target::PlayerTwo:
            case Target::PlayerRootOnly: {
                const bool two = c.target == Target::PlayerTwo;
                GameObject& car = MakePlayerCar(two, at);
                AddRootTrigger(car);
                // Without the body's tag the root trigger is what remains, only 2 m away. The
                // expected loss of 0 shows that the blast does not take the trigger as a target,
                // which would otherwise hit a player twice.
                if (c.target == Target::PlayerRootOnly) Body(car).SetTag("Untagged");
                hitCamera = two ? &camera2 : &camera;
                if (c.star == Star::Held) {
                    // The two branches create different types, and the conditional operator needs
                    // a common one, hence the casts to Component.
                    Component& star = two ? static_cast<Component&>(Body(car).AddComponent<StellaPowerUPP2>())
                                          : static_cast<Component&>(Body(car).AddComponent<StellaPowerUP>());
                    star.SetEnabled(false);  // granted, not yet set up or used
                } else if (c.star == Star::Used) {
                    // Goes through the real pick-up: the car is set on it, given three frames to
                    // collect, put back at its place, and then fire is held for three frames and
                    // released. The pick-up stands at (20, 20), far from the blast. This path
                    // reads player one's star, so the table uses it for that player alone.
                    auto& pickUp = MakeTimedPickUp<OnTriggerStella>(names::kPowerUpStella, {20, 0.5f, 20});
                    scene.Step(kDt);
                    car.transform().SetPosition(pickUp.transform().position());
                    for (int i = 0; i < 3; ++i) scene.Step(kDt);
                    car.transform().SetPosition(at);
                    SetFire(false, 1.0f);
                    for (int i = 0; i < 3; ++i) scene.Step(kDt);
                    SetFire(false, 0.0f);
                    auto* star = Body(car).GetComponent<StellaPowerUP>();
                    ASSERT_NE(star, nullptr);
                    // Without this check the row could pass with a star that is merely held, which
                    // spares an armed blast just the same.
                    ASSERT_TRUE(star->shotted) << "the star is in use";
                }
                Stats& value = PlayerValue(car);
                // Adding 0.5 before the cast rounds to the nearest whole number. If the bar's
                // float stood at 80.00001, the loss of 19.99999 would be cut to 19; with the
                // addition it gives 20.
                lost = [&value] { return static_cast<int>(100.0f - value.CurrentVal() + 0.5f); };
                break;
            }
        }
        scene.Step(kDt);
        Explosion& barrel = MakeBarrel<Explosion>({0.0f, 0.5f, 0.0f});
        Ref<GameObject> alive = &barrel.gameObject();
        scene.Step(kDt);
        // Starts the coroutine directly, without a contact, so the row does not depend on who
        // touched the barrel. It runs on the barrel itself, as in play.
        if (c.armed)
            barrel.StartCoroutine(barrel.Explode());
        else
            barrel.StartCoroutine(barrel.Explode2());
        for (int i = 0; i < 200 && alive; ++i) scene.Step(kDt);
        ASSERT_FALSE(alive);
        EXPECT_EQ(lost(), c.damage);
        EXPECT_EQ(witness.GetComponent<EnemyHealth>()->currentHealth, 80) << "the blast went on";
        // A camera carries no CameraShaker until something shakes it, as the check on the other
        // camera below shows, so the component has to be tested for null before it is asked.
        const bool shaken = hitCamera != nullptr && hitCamera->GetComponent<CameraShaker>() != nullptr &&
                            hitCamera->GetComponent<CameraShaker>()->IsShaking();
        EXPECT_EQ(shaken, c.shake);
        if (c.shake) {
            // The shake fades in over 1 s and out over 1 s.
            for (int i = 0; i < static_cast<int>(1.8f / kDt); ++i) scene.Step(kDt);
            // At 1.8 s the shake is still fading out; the next 0.4 s brings it to 2.2 s, past its
            // total of 2 s.
            EXPECT_TRUE(hitCamera->GetComponent<CameraShaker>()->IsShaking());
            for (int i = 0; i < static_cast<int>(0.4f / kDt); ++i) scene.Step(kDt);
            EXPECT_FALSE(hitCamera->GetComponent<CameraShaker>()->IsShaking());
            const GameObject* other = hitCamera == &camera ? &camera2 : &camera;
            EXPECT_EQ(other->GetComponent<CameraShaker>(), nullptr) << "only the hit player's camera";
        }
        scene.Clear();
    }
}

// The prop is one ObjectHitEffect on a root with two tagged colliders below it, a solid box and a
// lid. A blast in reach therefore finds the same prop twice.
TEST_F(BarrelTest, TheOilBarrelsArmedBlastBreaksPropsInReachAndItsImmediateOneAndThePlainBarrelDoNot) {
    struct Case {
        const char* name;
        bool oil;
        bool armed;
        float distance;
        bool breaks;
    };
    const Case cases[] = {
        {"oil barrel, armed, 4 m", true, true, 4.0f, true},
        {"oil barrel, armed, 6 m", true, true, 6.0f, false},
        {"oil barrel, immediate", true, false, 4.0f, false},
        {"plain barrel, armed", false, true, 4.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World scene;
        LoadLayers();
        scene.GetOrAddSystem<PhysicsSystem>();
        GameObject& crate = GameObject::Create("Crate");
        // The box is 1.2 m wide, so its near face is 0.6 m closer than the distance in the table:
        // 3.4 m for the 4 m rows and 5.4 m for the 6 m row, still out of reach.
        crate.transform().SetPosition({c.distance, 0.5f, 0.0f});
        crate.AddComponent<MeshRenderer>();
        GameObject& solid = GameObject::Create("Solid", &crate.transform());
        solid.SetTag(names::kDistruttibile);
        solid.AddComponent<BoxCollider>().size = Vector3(1.2f);
        GameObject& lid = GameObject::Create("Lid", &crate.transform());
        lid.SetTag(names::kDistruttibile);
        lid.transform().SetLocalPosition({0.0f, 0.7f, 0.0f});
        lid.AddComponent<BoxCollider>().size = {1.2f, 0.2f, 1.2f};
        auto& prop = crate.AddComponent<ObjectHitEffect>();
        prop.prefabDistrutto = NamedTemplate("Debris_Crate");
        scene.Step(kDt);
        // Both kinds are handled through their common base, so the same calls below start either
        // barrel. The difference in the result has to come from the object's own type.
        ExplosiveBarrel& barrel =
            c.oil ? static_cast<ExplosiveBarrel&>(MakeBarrel<ExplosionOilBarrel>(Vector3(0.0f)))
                  : static_cast<ExplosiveBarrel&>(MakeBarrel<Explosion>(Vector3(0.0f)));
        scene.Step(kDt);
        if (c.armed)
            barrel.StartCoroutine(barrel.Explode());
        else
            barrel.StartCoroutine(barrel.Explode2());
        // A fixed wait that does not watch the barrel, so it has to outlast the armed blast at
        // 2.34 s and the extra frames of its waits.
        for (int i = 0; i < 150; ++i) scene.Step(kDt);
        EXPECT_EQ(prop.morto, c.breaks);
        // Each hit takes 100: the first brings the prop from 100 to 0 and breaks it, the second
        // brings it to -100. The single debris object below shows that the second hit does not
        // break it again.
        EXPECT_EQ(prop.currentHealth, c.breaks ? -100 : 100) << "two colliders, two hits, one break";
        EXPECT_EQ(CountNamed("Debris_Crate"), c.breaks ? 1 : 0);
        scene.Clear();
    }
}

TEST_F(BarrelTest, EachBarrelFlashesItsOwnSlotAndAPauseHoldsTheBlink) {
    ExplosionOilBarrel& oil = MakeBarrel<ExplosionOilBarrel>({10.0f, 0.5f, 0.0f}, "OilBarrel");
    Explosion& plain = MakeBarrel<Explosion>({-10.0f, 0.5f, 0.0f});
    Ref<GameObject> plainAlive = &plain.gameObject();
    Frames(1);
    oil.StartCoroutine(oil.Explode());
    plain.StartCoroutine(plain.Explode());
    // These two frames run before the pause and count towards the fuse, which is why 2 * kDt is
    // added to the measured time below.
    Frames(2);
    EXPECT_TRUE(Flashing(oil, 1).IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(Flashing(oil, 0).IsKeywordEnabled("_EMISSION"));
    EXPECT_TRUE(Flashing(plain, 0).IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(
        plain.meshBarileIlluminata->GetComponent<MeshRenderer>()->materials[0]->IsKeywordEnabled("_EMISSION"))
        << "the renderer's own instance, not the shared material";
    // At time scale 0 the frames still run but game time stands still, so the blink's current wait
    // cannot end however many frames pass.
    world.SetTimeScale(0.0f);
    Frames(500);
    EXPECT_TRUE(plainAlive);
    EXPECT_TRUE(Flashing(plain, 0).IsKeywordEnabled("_EMISSION")) << "held mid-flash";
    world.SetTimeScale(1.0f);
    // Sums the game time before and after the pause, so the 500 held frames do not appear in it.
    // Should the barrel not go off, UntilGone returns about 5 s and the upper bound fails.
    const double unpaused = 2.0 * kDt + UntilGone(plainAlive);
    EXPECT_GE(unpaused, 2.34 - 1e-6);
    EXPECT_LE(unpaused, 2.34 + 10.0 * kDt + 1e-6);
}

/// The barrel content as shipped: the templates' blink, beep copies that remove themselves, the
/// effects' lives, and the Desert's barrels with an oil barrel within reach of each crate.
class BarrelContentTest : public BarrelTest {
protected:
    void SetUp() override {
        BarrelTest::SetUp();
        SetLogVerbose(false);
        // Drops assets cached by earlier tests in the same run, so the templates checked here are
        // loaded from the content again.
        AssetLibrary::Instance().ClearCache();
        RegisterTemplateLoader();
    }
    // Gives an empty reference when the library returns nothing or an asset that is not a
    // Template.
    static TemplateRef Load(const std::string& name) {
        return std::dynamic_pointer_cast<Template>(
            AssetLibrary::Instance().Load(Template::kKind, Value(name)));
    }
};

TEST_F(BarrelContentTest, TheOilBarrelTemplateFlashesItsSecondMaterialBeepsAndBlastsAProp) {
    GameObject& ground = GameObject::Create("Terreno");
    // The box is 1 m high and centred at -0.5, so its top lies at y = 0, where the barrel and
    // crate are placed.
    ground.transform().SetPosition({0.0f, -0.5f, 0.0f});
    ground.AddComponent<BoxCollider>().size = {60.0f, 1.0f, 60.0f};
    GameObject& oil = Instantiate(Load("props/OilBarrel"), {0.0f, 0.0f, 0.0f}, math::kIdentity);
    GameObject& crate = Instantiate(Load("props/Crate_Destructible"), {3.0f, 0.0f, 0.0f}, math::kIdentity);
    // The ally is 30 m away, so neither its body nor the blast plays a part; it merely supplies
    // the contact record that arms the barrel.
    GameObject& ally = AllyCar("Ally0", {0.0f, 0.5f, -30.0f});
    Ref<GameObject> alive = &oil;
    auto* barrel = oil.GetComponent<ExplosionOilBarrel>();
    ASSERT_NE(barrel, nullptr);
    ASSERT_TRUE(barrel->suonoAttivazione) << "the arming sound is the ArmBeep template's";
    EXPECT_EQ(barrel->suonoAttivazione->gameObject().name(), "ArmBeep");
    EXPECT_FALSE(barrel->suonoAttivazione->gameObject().IsInScene()) << "nothing plays at load";
    EXPECT_FLOAT_EQ(barrel->radius, 5.0f);
    Frames(1);
    barrel->OnCollisionEnter(ContactWith(Body(ally)));
    Frames(1);
    EXPECT_TRUE(Flashing(*barrel, 1).IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(Flashing(*barrel, 0).IsKeywordEnabled("_EMISSION"));
    EXPECT_EQ(CountNamed("ArmBeep"), 1);
    // By about 1.2 s three beeps have started, at 0, 0.56 and 1.12 s. The first ended its life of
    // 1 s, so two are left.
    Seconds(1.2f);
    EXPECT_EQ(CountNamed("ArmBeep"), 2) << "each copy removes itself after 1 s";
    UntilGone(alive);
    EXPECT_FALSE(alive);
    EXPECT_TRUE(crate.GetComponent<ObjectHitEffect>()->morto);
    EXPECT_EQ(CountNamed("BarrelFlash"), 1);
    EXPECT_EQ(CountNamed("BarrelExplosion"), 1);
    Seconds(3.1f);
    // Counts cannot be negative, so a sum of 0 means that all three are 0.
    EXPECT_EQ(CountNamed("BarrelFlash") + CountNamed("BarrelExplosion") + CountNamed("ArmBeep"), 0);
}

TEST_F(BarrelContentTest, TheDesertScenesCarryBarrelsAndAnOilBarrelWithinReachOfEveryCrate) {
    for (const char* scene : {"Desert", "Desert_DeathMatch", "Desert_MP", "Desert_MP_DeathMatch"}) {
        SCOPED_TRACE(scene);
        SceneManager::LoadSceneNow(scene);
        std::vector<Vector3> crates;
        std::vector<Vector3> oil;
        int plain = 0;
        // Sorts objects by component, not by name: whatever carries an ObjectHitEffect counts as a
        // crate. One walk gathers the positions first, and the distances are compared afterwards.
        World::Current().ForEachObject([&](GameObject& o) {
            if (o.GetComponent<ObjectHitEffect>() != nullptr) crates.push_back(o.transform().position());
            if (o.GetComponent<ExplosionOilBarrel>() != nullptr) oil.push_back(o.transform().position());
            if (o.GetComponent<Explosion>() != nullptr) ++plain;
            return true;
        });
        EXPECT_GE(plain, 1);
        // With no crates the loop below would check nothing and pass, so an empty list has to fail
        // here.
        ASSERT_FALSE(crates.empty());
        for (const Vector3& c : crates) {
            // Starts above any real distance. In a scene without an oil barrel it stays at 1e9,
            // and the check fails for each crate.
            float nearest = 1e9f;
            for (const Vector3& b : oil) nearest = std::min(nearest, math::Distance(b, c));
            EXPECT_LT(nearest, 5.0f) << "an oil barrel's blast reaches the crate at " << c.x << ", " << c.z;
        }
    }
}

}  // namespace
