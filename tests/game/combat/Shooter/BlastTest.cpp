// The blasts of grenades and giant bombs: the table of (blast script, collider reached, where its
// health sits, distance, wall) -> damage and kill credit; the fuses in game time, held by a pause
// and ended by an early removal; and the assets a player's thrown object takes from its launcher.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cars/EnemyScript/AllyHealth.h"
#include "cars/EnemyScript/EnemyHealth.h"
#include "cars/PlayerScript/Health.h"
#include "cars/PlayerScript/P2_Health.h"
#include "combat/Shooter/GiantBombShooter.h"
#include "combat/Shooter/GrenadeShooter.h"
#include "platform/physics/PhysicsSystem.h"
#include "tests/support/CombatRig.h"

namespace {

using namespace platform;
using namespace combattest;

// At 0.02 s a frame, a fuse of 1 s is 50 frames and one of 4 s is 200. The frame counts in the
// tests below are chosen from these numbers.
constexpr float kDt = 0.02f;

enum class Script { Grenade, GrenadeP2, GrenadeAlly, GrenadeEnemy, Bomb, BombP2, BombAlly, BombEnemy };

// Turns a table value into a template carrying the matching blast script. The eight script types
// differ, but each comes back as a TemplateRef named Thrown, so the tests can treat them alike.
TemplateRef ThrownOf(Script script) {
    switch (script) {
        case Script::Grenade:
            return GrenadeTemplate<GrenadeExplosion>("Thrown");
        case Script::GrenadeP2:
            return GrenadeTemplate<GrenadeExplosionP2>("Thrown");
        case Script::GrenadeAlly:
            return GrenadeTemplate<GrenadeExplosionAllyAI>("Thrown");
        case Script::GrenadeEnemy:
            return GrenadeTemplate<GrenadeExplosionEnemyAI>("Thrown");
        case Script::Bomb:
            return BombTemplate<GiantBombExplosion>("Thrown");
        case Script::BombP2:
            return BombTemplate<GiantBombExplosionP2>("Thrown");
        case Script::BombAlly:
            return BombTemplate<GiantBombExplosionAllyAI>("Thrown");
        case Script::BombEnemy:
            // Leaves the switch for the return below it, which builds the enemy's bomb. That
            // return also gives the function a result on every path without a default label.
            break;
    }
    return BombTemplate<GiantBombExplosionEnemyAI>("Thrown");
}

/// A thrown object standing still on the ground at the origin.
GameObject& Throw(Script script) {
    GameObject& thrown = Instantiate(ThrownOf(script), {0.0f, 0.2f, 0.0f}, math::kIdentity);
    // A kinematic body does not fall or roll, so the blast happens at the place of the throw and
    // the distances in the tables hold.
    thrown.GetComponent<Rigidbody>()->isKinematic = true;
    return thrown;
}

class BlastTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLayers();
        world.GetOrAddSystem<PhysicsSystem>();
    }
    /// Steps frames until the thrown object is gone, at most seconds.
    void RunOut(const Ref<GameObject>& thrown, float seconds = 5.0f) {
        // The default of 5 s is 250 frames, more than the longest fuse of 200. The loop stops
        // right after the frame in which the object goes, so a blast effect that lives 1 s can
        // still be counted afterwards.
        for (int i = 0; i < static_cast<int>(seconds / kDt) && thrown; ++i) world.Step(kDt);
    }
    World world;
};

// Builds a fresh scene per row, lets the fuse run out and compares the target's loss and, for
// enemy cars, the recorded killer. The rows also cover who is spared, such as the thrower, a
// teammate, or an enemy hit by an enemy's grenade.
TEST_F(BlastTest, EachBlastHurtsTheHostileCollidersInItsRadiusThroughWallsAndCreditsThePlayers) {
    enum class Target {
        Enemy,                 // an enemy car: "Enemy" body, EnemyHealth on the root
        Ally,                  // an ally car: "Ally" body, AllyHealth on the root
        PlayerOne,             // player one's car: root trigger "Player" with Health, body "PlayerIgnore"
        PlayerTwo,             // player two's car, likewise with P2_Health
        PlayerOneHealthAbove,  // "Player" trigger on a child, Health on the root above it
        TwoEnemyColliders,     // an enemy car with a second "Enemy" collider
    };
    // The script fixes the thrower's side, and with it who is hostile. The damage is the total
    // over all colliders hit, and killer is compared with the name of the object in uccisore,
    // where an empty one counts as "".
    struct Case {
        const char* name;
        Script script;
        Target target;
        float distance;  // from the blast to the car's centre, along x
        bool wall;       // a wall between
        int damage;
        const char* killer;  // the enemy's uccisore, "" none
    };
    // A grenade takes 33 per collider and a bomb 49, so the last row expects 2 * 33 = 66. Reach
    // depends on the thrower: the player's grenade hits at 9 m, the enemy's misses at 7.5 m. The
    // ally's weapons do hurt enemies but leave no killer.
    const Case cases[] = {
        {"player grenade, enemy 9 m behind a wall", Script::Grenade, Target::Enemy, 9.0f, true, 33, "Car0"},
        {"player two's grenade credits player two", Script::GrenadeP2, Target::Enemy, 4.0f, false, 33,
         "Car0_P2"},
        {"player grenade, enemy out of reach", Script::Grenade, Target::Enemy, 12.5f, false, 0, ""},
        {"player grenade, ally", Script::Grenade, Target::Ally, 3.0f, false, 0, ""},
        {"player grenade, player two", Script::Grenade, Target::PlayerTwo, 3.0f, false, 0, ""},
        {"player grenade, the thrower", Script::Grenade, Target::PlayerOne, 3.0f, false, 0, ""},
        {"player bomb, enemy", Script::Bomb, Target::Enemy, 6.0f, true, 49, "Car0"},
        {"player two's bomb, enemy", Script::BombP2, Target::Enemy, 6.0f, false, 49, "Car0_P2"},
        {"enemy grenade, player one through its root trigger", Script::GrenadeEnemy, Target::PlayerOne, 3.0f,
         true, 33, ""},
        {"enemy grenade, player two", Script::GrenadeEnemy, Target::PlayerTwo, 3.0f, false, 33, ""},
        {"enemy grenade, an ally through its body", Script::GrenadeEnemy, Target::Ally, 3.0f, false, 33, ""},
        {"enemy grenade, a player trigger without health on it", Script::GrenadeEnemy,
         Target::PlayerOneHealthAbove, 3.0f, false, 0, ""},
        {"enemy grenade, an enemy", Script::GrenadeEnemy, Target::Enemy, 3.0f, false, 0, ""},
        {"enemy grenade reaches 5 m only", Script::GrenadeEnemy, Target::Ally, 7.5f, false, 0, ""},
        {"enemy bomb, player one", Script::BombEnemy, Target::PlayerOne, 8.0f, false, 49, ""},
        {"ally grenade, enemy", Script::GrenadeAlly, Target::Enemy, 3.0f, false, 33, ""},
        {"ally grenade, player one", Script::GrenadeAlly, Target::PlayerOne, 3.0f, false, 0, ""},
        {"ally bomb, enemy", Script::BombAlly, Target::Enemy, 8.0f, false, 49, ""},
        {"ally bomb, player two", Script::BombAlly, Target::PlayerTwo, 3.0f, false, 0, ""},
        {"two enemy colliders in the radius", Script::Grenade, Target::TwoEnemyColliders, 3.0f, false, 66,
         "Car0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World scene;  // a fresh scene per case
        LoadLayers();
        scene.GetOrAddSystem<PhysicsSystem>();
        // Both players stand far off unless they are the target: the credit needs them.
        GameObject& one = MakeCar("Car0", names::kPlayer, names::kPlayerIgnore, {0.0f, 0.5f, -40.0f});
        AddRootTrigger(one);
        one.AddComponent<Health>();
        GameObject& two = MakeCar("Car0_P2", names::kPlayer2, names::kPlayerIgnore2, {0.0f, 0.5f, 40.0f});
        AddRootTrigger(two);
        two.AddComponent<P2_Health>();
        const Vector3 at{c.distance, 0.5f, 0.0f};
        // Despite its name this returns the points lost, 100 minus what is left, so it can be
        // compared with the damage column directly.
        std::function<int()> health;
        switch (c.target) {
            case Target::Enemy:
            case Target::TwoEnemyColliders: {
                GameObject& car = MakeCar("Enemy0", names::kEnemy, names::kEnemy, at);
                auto& h = car.AddComponent<EnemyHealth>();
                if (c.target == Target::TwoEnemyColliders) {
                    GameObject& bumper = GameObject::Create("Bumper", &car.transform());
                    bumper.SetTag(names::kEnemy);
                    // Moves the second collider 2.4 m along z. With the car at x = 3 it lies about
                    // 3.8 m from the blast, still well inside the radius, and it shares the car's
                    // one EnemyHealth.
                    bumper.transform().SetLocalPosition({0.0f, 0.0f, 2.4f});
                    bumper.AddComponent<BoxCollider>().size = {1.8f, 0.4f, 0.4f};
                }
                health = [&h] { return 100 - h.currentHealth; };
                break;
            }
            case Target::Ally: {
                auto& h = MakeCar("Ally0", names::kAlly, names::kAlly, at).AddComponent<AllyHealth>();
                health = [&h] { return 100 - h.currentHealth; };
                break;
            }
            case Target::PlayerOne: {
                // Brings the player in from its place 40 m away before the scene's first step, so
                // no frame runs with the car at the old spot.
                one.transform().SetPosition(at);
                auto* h = one.GetComponent<Health>();
                // The cast drops any fraction, so the comparison relies on the bar holding whole
                // numbers: 100 - 67 gives 33.
                health = [h] { return static_cast<int>(100.0f - h->health.CurrentVal()); };
                break;
            }
            case Target::PlayerTwo: {
                two.transform().SetPosition(at);
                auto* h = two.GetComponent<P2_Health>();
                health = [h] { return static_cast<int>(100.0f - h->healthP2.CurrentVal()); };
                break;
            }
            case Target::PlayerOneHealthAbove: {
                one.transform().SetPosition(at);
                // Takes the trigger off the root and puts one with the same tag on a child, while
                // Health stays on the root. The row expects 0, so for a player the blast has to
                // look for Health on the collider's own object and not above it. An enemy's
                // health, in contrast, is found on the root above its body.
                Destroy(one.GetComponent<SphereCollider>());
                GameObject& trigger = GameObject::Create("RootTrigger", &one.transform());
                trigger.SetTag(names::kPlayer);
                trigger.SetLayer(Layers::NameToLayer("Ignore Raycast"));
                auto& sphere = trigger.AddComponent<SphereCollider>();
                sphere.isTrigger = true;
                sphere.radius = 0.3f;
                auto* h = one.GetComponent<Health>();
                health = [h] { return static_cast<int>(100.0f - h->health.CurrentVal()); };
                break;
            }
        }
        if (c.wall) {
            GameObject& wall = GameObject::Create("Wall");
            wall.SetTag(names::kNotWalkable);
            // Halfway between blast and car: for the row at 9 m the wall stands at x = 4.5. It is
            // 4 m high and 20 m long, so it covers the straight line to the car, and the full
            // damage expected shows that walls do not shield.
            wall.transform().SetPosition({c.distance * 0.5f, 1.0f, 0.0f});
            wall.AddComponent<BoxCollider>().size = {0.5f, 4.0f, 20.0f};
        }
        // The cars get one frame before the object is thrown, so they are in place when its fuse
        // starts.
        scene.Step(kDt);
        Ref<GameObject> thrown = &Throw(c.script);
        // 250 frames are 5 s, enough for the 4 s fuses. The loop ends early for the 1 s ones, and
        // the check that follows fails if the object is still there.
        for (int i = 0; i < 250 && thrown; ++i) scene.Step(kDt);
        ASSERT_FALSE(thrown) << "the fuse ran out";
        EXPECT_EQ(health(), c.damage);
        // Rows that aim at an ally or a player have no Enemy0, so Find returns null and the killer
        // is not checked for them.
        if (GameObject* enemyCar = GameObject::Find("Enemy0")) {
            const auto* h = enemyCar->GetComponent<EnemyHealth>();
            EXPECT_EQ(h->uccisore ? h->uccisore->name() : std::string(), c.killer);
        }
        scene.Clear();
    }
}

// Brackets the moment of the blast: nothing may have happened two frames before the fuse's end,
// and all must be over two frames after it. The rows share one world, so each has to leave no
// effect behind for the next.
TEST_F(BlastTest, APlayersGrenadeGoesOffOnceASecondAfterTheThrowBombsAndComputerGrenadesAfterFour) {
    struct Case {
        Script script;
        float fuse;
        const char* effect;
    };
    const Case cases[] = {
        {Script::Grenade, 1.0f, "GrenadeBlast"},     {Script::GrenadeP2, 1.0f, "GrenadeBlast"},
        {Script::GrenadeAlly, 4.0f, "GrenadeBlast"}, {Script::GrenadeEnemy, 4.0f, "GrenadeBlast"},
        {Script::Bomb, 4.0f, "BombBlast"},           {Script::BombP2, 4.0f, "BombBlast"},
        {Script::BombAlly, 4.0f, "BombBlast"},       {Script::BombEnemy, 4.0f, "BombBlast"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fuse);
        Ref<GameObject> thrown = &Throw(c.script);
        // For a fuse of 1 s this is 50 - 2 = 48 frames, or 0.96 s; for 4 s it is 198. The four
        // frames that follow cover the rest, up to frame 52 or 202.
        const int before = static_cast<int>(c.fuse / kDt) - 2;
        for (int i = 0; i < before; ++i) world.Step(kDt);
        EXPECT_TRUE(thrown);
        EXPECT_TRUE(Named(c.effect).empty());
        int effects = 0;
        for (int i = 0; i < 4; ++i) {
            world.Step(kDt);
            // Adds up the effects seen in each of the four frames. One effect present for three
            // frames counts three times, so the check below asks for at least 1, not exactly 1.
            effects += static_cast<int>(Named(c.effect).size());
        }
        EXPECT_FALSE(thrown);
        EXPECT_GE(effects, 1);
        for (int i = 0; i < 100; ++i) world.Step(kDt);
        EXPECT_TRUE(Named(c.effect).empty()) << "one blast, its effect gone after 1 s";
    }
}

TEST_F(BlastTest, APauseHoldsTheFuseAndAnEarlyRemovalMeansNoBlast) {
    Ref<GameObject> held = &Throw(Script::Grenade);
    world.Step(kDt);
    world.SetTimeScale(0.0f);
    // 200 frames would be 4 s of running time, four times the grenade's fuse, yet at time scale 0
    // none of it counts.
    for (int i = 0; i < 200; ++i) world.Step(kDt);
    EXPECT_TRUE(held);
    world.SetTimeScale(1.0f);
    // About 0.98 s of the fuse is left after the pause. 60 frames are 1.2 s, so the grenade must
    // be gone by then.
    for (int i = 0; i < 60 && held; ++i) world.Step(kDt);
    EXPECT_FALSE(held);
    // Another 1.2 s lets the first grenade's effect end its life of 1 s, so that the search for
    // GrenadeBlast below concerns the second grenade alone.
    for (int i = 0; i < 60; ++i) world.Step(kDt);

    GameObject& car = MakeCar("Enemy0", names::kEnemy, names::kEnemy, {3.0f, 0.5f, 0.0f});
    auto& enemy = car.AddComponent<EnemyHealth>();
    world.Step(kDt);
    Ref<GameObject> early = &Throw(Script::Grenade);
    // 20 frames are 0.4 s, well before the fuse ends at 1 s. The 100 frames after the removal
    // carry on to 2.4 s, past the time at which the blast would have come.
    for (int i = 0; i < 20; ++i) world.Step(kDt);
    Destroy(early.Get());
    for (int i = 0; i < 100; ++i) world.Step(kDt);
    EXPECT_TRUE(Named("GrenadeBlast").empty());
    EXPECT_EQ(enemy.currentHealth, 100);
}

// Puts the thrower's car 30 m from the origin, out of the blast, and an enemy 3 m from it. The
// enemy's loss proves that the blast took place, while the sounds are counted on the distant car.
class GrenadeAssetsTest : public BlastTest {
protected:
    void SetUp() override {
        BlastTest::SetUp();
        car = &MakeCar("Car0", names::kPlayer, names::kPlayerIgnore, {0.0f, 0.5f, -30.0f});
        enemy =
            &MakeCar("Enemy0", names::kEnemy, names::kEnemy, {3.0f, 0.5f, 0.0f}).AddComponent<EnemyHealth>();
        world.Step(kDt);
    }
    /// A clip that plays on through the test, so the source counts each one-shot.
    static AudioClipRef LongClip(const std::string& name) {
        AudioClipRef clip = Clip(name);
        // 44100 * 30 samples are 30 s at 44,100 samples a second, longer than any test here runs.
        // A short clip could end before Sounds is read and drop out of the count.
        clip->samples.assign(44100 * 30, 0.0f);
        return clip;
    }
    // Reads the source on the body of the player's car, so the car must still exist. The test that
    // destroys it takes its last count before that.
    int Sounds() const { return Body(*car).GetComponent<AudioSource>()->oneShotCount(); }
    GameObject* car = nullptr;
    EnemyHealth* enemy = nullptr;
};

TEST_F(GrenadeAssetsTest, AGrenadeTakesItsLaunchersEffectAndSoundAndPlaysItAtTheThrowersCar) {
    auto& launcher = Body(*car).AddComponent<GrenadeShooter>();
    launcher.explosionEffect = NamedTemplate("LauncherBlast");
    launcher.audio2 = LongClip("boom");
    // The launcher gets a frame on the car before the grenade is thrown, since the grenade takes
    // its effect and sound from it.
    world.Step(kDt);
    Ref<GameObject> grenade = &Throw(Script::Grenade);
    RunOut(grenade);
    EXPECT_EQ(Named("LauncherBlast").size(), 1u);
    EXPECT_TRUE(Named("GrenadeBlast").empty());
    EXPECT_EQ(Sounds(), 1) << "on the thrower's body, 30 m from the blast";
    EXPECT_EQ(enemy->currentHealth, 67);
}

TEST_F(GrenadeAssetsTest, AGrenadeWithoutItsLauncherKeepsItsOwnAssetsAndWithoutTheCarItIsSilent) {
    // The car holds a bomb, not a grenade launcher: the grenade keeps its own effect and sound.
    Body(*car).AddComponent<GiantBombShooter>().audio2 = LongClip("bombSound");
    world.Step(kDt);
    TemplateRef t = ThrownOf(Script::Grenade);
    // Set on the prototype before the copy is made, so the grenade starts out with this sound.
    // That is why this test calls Instantiate itself and does not use Throw.
    t->prototype->GetComponent<GrenadeExplosion>()->audio2 = LongClip("own");
    Ref<GameObject> grenade = &Instantiate(t, {0.0f, 0.2f, 0.0f}, math::kIdentity);
    grenade->GetComponent<Rigidbody>()->isKinematic = true;
    EXPECT_EQ(grenade->GetComponent<GrenadeExplosion>()->audio2->name, "own");
    RunOut(grenade);
    EXPECT_EQ(Named("GrenadeBlast").size(), 1u);
    EXPECT_EQ(Sounds(), 1) << "its own sound, on the thrower's body";
    EXPECT_EQ(enemy->currentHealth, 67);
    // The thrower's car gone by the blast: no sound, the damage all the same.
    for (int i = 0; i < 60; ++i) world.Step(kDt);
    Ref<GameObject> late = &Throw(Script::Grenade);
    // One frame lets the grenade start while its thrower is still there; the car goes only
    // afterwards. The enemy then drops from 67 to 34, another 33, although there is no body left
    // to play the sound on.
    world.Step(kDt);
    Destroy(car);
    RunOut(late);
    EXPECT_EQ(enemy->currentHealth, 34);
}

TEST_F(GrenadeAssetsTest, ABombTakesOnlyTheSoundAndPlaysItOnTheBodyCapturedAtItsStart) {
    auto& launcher = Body(*car).AddComponent<GiantBombShooter>();
    launcher.audio2 = LongClip("boom");
    world.Step(kDt);
    Ref<GameObject> bomb = &Throw(Script::Bomb);
    // The bomb takes the body and the launcher's sound in its first frame, so both can be checked
    // only after this step, and the launcher may be destroyed only after it.
    world.Step(kDt);
    auto* blast = bomb->GetComponent<GiantBombExplosion>();
    EXPECT_EQ(blast->playerIgnore.Get(), &Body(*car));
    EXPECT_EQ(blast->audio2, launcher.audio2);
    Destroy(&launcher);  // spent before the blast: the captured body still plays the sound
    RunOut(bomb);
    // The effect is the bomb's own, unlike a grenade's, which comes from the launcher. The enemy
    // at 3 m is left with 100 - 49 = 51.
    EXPECT_EQ(Named("BombBlast").size(), 1u);
    EXPECT_EQ(Sounds(), 1);
    EXPECT_EQ(enemy->currentHealth, 51);
}

}  // namespace
