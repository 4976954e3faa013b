// The ice ray: the table of (twin, what the ray meets, distance) -> freeze block and charge; the
// players' press, count and spent frame; the beam template's shared flag and the copies that
// follow the aim point; the old menu scene; the computer cars' delay, target and own driver; and
// what the pick-up hands to each car.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cars/AI/AllyAI.h"
#include "cars/AI/EnemyAI.h"
#include "cars/EnemyScript/AllyHealth.h"
#include "cars/EnemyScript/EnemyHealth.h"
#include "cars/PlayerScript/Health.h"
#include "cars/PlayerScript/P2_Health.h"
#include "combat/Shooter/IceRay.h"
#include "combat/Shooter/IceRayAllyAI.h"
#include "combat/Shooter/IceRayEnemyAI.h"
#include "combat/Shooter/IceRayP2.h"
#include "match/ModeManagers.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsSystem.h"
#include "tests/support/CombatRig.h"

namespace {

using namespace platform;
using namespace combattest;

// Waits are written as step counts: 60 steps are 1.2 s, longer than a beam's second, and 250 steps
// are the 5 s of an ice block.
constexpr float kDt = 0.02f;

enum class Twin { P1, P2, AllyAI, EnemyAI };

class IceRayTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLayers();
        world.GetOrAddSystem<PhysicsSystem>();
        MakeMatch<RaceManager_DeathMatch>();
        MakeHud(names::kUI);
        MakeHud(names::kUIP2);
        // Placed 60 m behind the origin, out of reach of the cars under test. It serves as the
        // source of the beam, block and sounds that Hand and HandAI copy.
        pickUp = &MakeIceRayPickUp({0.0f, 0.5f, -60.0f});
        world.Step(kDt);
    }
    /// The shooting car of this twin at the origin, facing +z, with its ray as the pick-up hands
    /// it over (a computer car's driver switched off, its target in sight).
    GameObject& Shooter(Twin twin) {
        const Vector3 at{0.0f, 0.5f, 0.0f};
        switch (twin) {
            case Twin::P1:
                shooter = &MakeCar("Car0", names::kPlayer, names::kPlayerIgnore, at);
                AddRootTrigger(*shooter);
                break;
            case Twin::P2:
                shooter = &MakeCar("Car0_P2", names::kPlayer2, names::kPlayerIgnore2, at);
                AddRootTrigger(*shooter);
                break;
            case Twin::AllyAI:
                shooter = &MakeCar("Ally0", names::kAlly, names::kAlly, at);
                driver = &shooter->AddComponent<AllyAI>();
                break;
            case Twin::EnemyAI:
                shooter = &MakeCar("Enemy0", names::kEnemy, names::kEnemy, at);
                driver = &shooter->AddComponent<EnemyAI>();
                break;
        }
        // driver stays null for the player twins. A test that destroys a computer car must set it
        // back to null, or the next call with a player twin would write through a dangling pointer
        // here. With the driver disabled, enemyF keeps the value a test gives it.
        if (driver != nullptr) {
            driver->SetEnabled(false);
            driver->enemyF = true;
        }
        world.Step(kDt);  // the car's slot starts free
        // Taken after the step above, because the car's start leaves the slot free and would undo
        // an earlier value. The ray is added last, so it has not yet run a frame when Shooter
        // returns.
        Slot(*shooter).funcPU = true;
        GameObject& body = Body(*shooter);
        switch (twin) {
            case Twin::P1:
                Hand(body.AddComponent<IceRay>());
                break;
            case Twin::P2:
                Hand(body.AddComponent<IceRayP2>());
                break;
            case Twin::AllyAI:
                HandAI(body.AddComponent<IceRayAllyAI>());
                break;
            case Twin::EnemyAI:
                HandAI(body.AddComponent<IceRayEnemyAI>());
                break;
        }
        return *shooter;
    }
    // These are the same four values that the pick-up test at the end expects on a computer car.
    // allyAI receives the ray's own body object on both sides, and cam the aim point "Mirino". No
    // charges are set, so the ray keeps its own 10.
    void HandAI(AIIceRay& ray) {
        ray.Line = pickUp->line;
        ray.Ice = pickUp->Ice;
        ray.allyAI = &Body(*shooter);
        ray.cam = shooter->transform().Find("Mirino");
    }
    // A player's ray gets the two sounds in addition to the beam and block, but neither cam nor
    // allyAI.
    template <class Ray>
    void Hand(Ray& ray) {
        ray.Line = pickUp->line;
        ray.Ice = pickUp->Ice;
        ray.audioGet = pickUp->audioGet;
        ray.audioShot = pickUp->audioShot;
    }
    /// The charges of the shooter's ray; -1 once it is gone.
    int Charges() const {
        // The lookups use the base types, so a single AIIceRay query covers both computer twins.
        // The result -1 differs from 0 because a spent ray can still be on the car for a frame.
        GameObject& body = Body(*shooter);
        if (auto* ray = body.GetComponent<PlayerIceRay<PlayerOneItemSide>>()) return ray->currentAmmo;
        if (auto* ray = body.GetComponent<PlayerIceRay<PlayerTwoItemSide>>()) return ray->currentAmmo;
        if (auto* ray = body.GetComponent<AIIceRay>()) return ray->currentAmmo;
        return -1;
    }
    /// One ray: "Fire1" pressed for a player (after the set-up frame), the delay run out for a
    /// computer car.
    /// Returns how many sounds the ray's frame started on the shooter's body.
    int FireOnce(Twin twin) {
        // On a second call this step also runs with the axis back at 0, which re-arms a player's
        // ray so that the next press counts as a new one.
        world.Step(kDt);  // set-up, or the AI item's start
        if (twin == Twin::P1) Table<InputManager>()->Fire1 = 1.0f;
        if (twin == Twin::P2) Table<P2_InputManager>()->Fire1 = 1.0f;
        // A negative value means the delay has run out. It is written after the item's first step,
        // so its start cannot replace it with a fresh delay.
        if (auto* ray = Body(*shooter).GetComponent<AIIceRay>()) ray->attesaCasuale = -1.0f;
        auto* source = Body(*shooter).GetComponent<AudioSource>();
        // Taking the difference leaves out sounds started in earlier frames, such as those of the
        // set-up.
        const int before = source->oneShotCount();
        world.Step(kDt);
        if (twin == Twin::P1) Table<InputManager>()->Fire1 = 0.0f;
        if (twin == Twin::P2) Table<P2_InputManager>()->Fire1 = 0.0f;
        return source->oneShotCount() - before;
    }
    template <class T>
    static T* Table() {
        return GameObject::Find(names::kRaceManager)->GetComponent<T>();
    }
    static std::vector<GameObject*> Blocks() { return Named("IceBlock"); }

    World world;
    OnTriggerIceRay* pickUp = nullptr;
    GameObject* shooter = nullptr;
    CombatDriver* driver = nullptr;
};

TEST_F(IceRayTest, TheFirstColliderTheRayMeetsWithinRangeDecidesWhetherABlockFreezesIt) {
    enum class Meets { EnemyCar, AllyCar, PlayerOne, PlayerTwo, Nothing };
    enum class Between { None, Wall, PickUp, DefaultTrigger };
    struct Case {
        const char* name;
        Twin twin;
        Meets meets;
        float distance;  // from the shooter's aim point to the target's near side
        Between between;
        bool block;
    };
    // The distances bracket the ranges of 15 m for player one and 10 m for player two. 12 m is a
    // hit for one and a miss for two, 16 m is beyond player one, and 9 m is within player two's
    // reach. The ally car's hit at 14 m shows that its ray reaches further than player two's.
    const Case cases[] = {
        {"player one, enemy at 12 m", Twin::P1, Meets::EnemyCar, 12.0f, Between::None, true},
        {"player one, enemy at 16 m", Twin::P1, Meets::EnemyCar, 16.0f, Between::None, false},
        {"player two, enemy at 12 m", Twin::P2, Meets::EnemyCar, 12.0f, Between::None, false},
        {"player two, enemy at 9 m", Twin::P2, Meets::EnemyCar, 9.0f, Between::None, true},
        {"player one, a wall in front of the enemy", Twin::P1, Meets::EnemyCar, 12.0f, Between::Wall, false},
        {"player one, a pick-up in front of the enemy", Twin::P1, Meets::EnemyCar, 12.0f, Between::PickUp,
         true},
        {"player one, a trigger on a cast layer in front", Twin::P1, Meets::EnemyCar, 12.0f,
         Between::DefaultTrigger, false},
        {"player one, player two", Twin::P1, Meets::PlayerTwo, 8.0f, Between::None, false},
        {"player one, an ally", Twin::P1, Meets::AllyCar, 8.0f, Between::None, false},
        {"player one, nothing", Twin::P1, Meets::Nothing, 8.0f, Between::None, false},
        {"enemy car, player one", Twin::EnemyAI, Meets::PlayerOne, 8.0f, Between::None, true},
        {"enemy car, player two", Twin::EnemyAI, Meets::PlayerTwo, 8.0f, Between::None, true},
        {"enemy car, an ally", Twin::EnemyAI, Meets::AllyCar, 8.0f, Between::None, true},
        {"enemy car, an enemy", Twin::EnemyAI, Meets::EnemyCar, 8.0f, Between::None, false},
        {"ally car, an enemy", Twin::AllyAI, Meets::EnemyCar, 14.0f, Between::None, true},
        {"ally car, player one", Twin::AllyAI, Meets::PlayerOne, 8.0f, Between::None, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& car = Shooter(c.twin);
        const float aimZ = car.transform().Find("Mirino")->position().z;
        // The target side-on, its near side c.distance ahead of the aim point (its body is 1.8 m wide).
        const Vector3 at{0.0f, 0.5f, aimZ + c.distance + 0.9f};
        GameObject* target = nullptr;
        switch (c.meets) {
            case Meets::EnemyCar:
                target = &MakeCar("Target", names::kEnemy, names::kEnemy, at);
                target->AddComponent<EnemyHealth>();
                // Switched off so that the target does not drive out of the ray's path.
                target->AddComponent<EnemyAI>().SetEnabled(false);
                break;
            case Meets::AllyCar:
                target = &MakeCar("Target", names::kAlly, names::kAlly, at);
                target->AddComponent<AllyHealth>();
                break;
            case Meets::PlayerOne:
                target = &MakeCar("Target", names::kPlayer, names::kPlayerIgnore, at);
                AddRootTrigger(*target);
                target->AddComponent<Health>();
                break;
            case Meets::PlayerTwo:
                target = &MakeCar("Target", names::kPlayer2, names::kPlayerIgnore2, at);
                AddRootTrigger(*target);
                target->AddComponent<P2_Health>();
                break;
            case Meets::Nothing:
                break;
        }
        if (target != nullptr) target->transform().SetRotation(math::Euler({0.0f, 90.0f, 0.0f}));
        GameObject* between = nullptr;
        if (c.between != Between::None) {
            between = &GameObject::Create("Between");
            // Halfway to the target: for 12 m the box is centred 6 m ahead and is 0.5 m thick, so
            // it touches neither car.
            between->transform().SetPosition({0.0f, 0.6f, aimZ + c.distance * 0.5f});
            auto& box = between->AddComponent<BoxCollider>();
            box.size = {3.0f, 3.0f, 0.5f};
            // Both trigger cases build the same box, and the layer is all that separates them. The
            // ray passes the one on "Ignore Raycast" and is stopped by the other, so being a
            // trigger does not by itself let a ray through.
            if (c.between == Between::PickUp) between->SetLayer(Layers::NameToLayer("Ignore Raycast"));
            box.isTrigger = c.between != Between::Wall;
        }
        // Recorded before the shot to compare with the list taken after it, component by
        // component. It would show a freeze that worked by switching off the target's scripts.
        std::vector<bool> enabledBefore;
        if (target != nullptr) {
            for (const auto& component : target->components()) enabledBefore.push_back(component->enabled());
        }
        const int sounds = FireOnce(c.twin);
        // Each row builds a new car whose ray starts with 10 charges, so one shot leaves 9 even
        // where the ray met nothing.
        EXPECT_EQ(Charges(), 9) << "every ray spends its charge";
        const bool player = c.twin == Twin::P1 || c.twin == Twin::P2;
        EXPECT_EQ(sounds, player ? 1 : 0) << "a player's ray plays its shot sound, hit or not";
        EXPECT_EQ(Named("IceBeam").size(), 1u) << "and shows its beam";
        const std::vector<GameObject*> blocks = Blocks();
        ASSERT_EQ(blocks.size(), c.block ? 1u : 0u);
        if (c.block) {
            GameObject& body = Body(*target);
            EXPECT_EQ(blocks.front()->parent(), &body) << "a child of the collider's object";
            EXPECT_LT(glm::length(blocks.front()->transform().position() - body.transform().position()),
                      1e-4f);
            // Nothing else of the car changes.
            std::vector<bool> enabledAfter;
            for (const auto& component : target->components()) enabledAfter.push_back(component->enabled());
            EXPECT_EQ(enabledAfter, enabledBefore);
            if (auto* h = target->GetComponent<EnemyHealth>()) {
                EXPECT_EQ(h->currentHealth, 100);
            }
            if (auto* h = target->GetComponent<AllyHealth>()) {
                EXPECT_EQ(h->currentHealth, 100);
            }
            if (auto* h = target->GetComponent<Health>()) {
                EXPECT_EQ(h->health.CurrentVal(), 100.0f);
            }
            if (auto* h = target->GetComponent<P2_Health>()) {
                EXPECT_EQ(h->healthP2.CurrentVal(), 100.0f);
            }
            // The Ref watches this one block. Counting blocks would not do, since a computer car
            // still has its target in sight and may fire again during the wait, its new delay
            // being as short as a second.
            Ref<GameObject> block = blocks.front();
            for (int i = 0; i < 240; ++i) world.Step(kDt);  // 4.8 s
            EXPECT_TRUE(block);
            // Another 0.24 s brings the wait to 5.04 s, just past the block's life.
            for (int i = 0; i < 12; ++i) world.Step(kDt);
            EXPECT_FALSE(block) << "a block lasts 5 s";
        }
        Destroy(shooter);
        if (target != nullptr) Destroy(target);
        if (between != nullptr) Destroy(between);
        driver = nullptr;
        // 1.2 s lets any beam copy run out, since the next row expects to find exactly one.
        for (int i = 0; i < 60; ++i) world.Step(kDt);
    }
}

TEST_F(IceRayTest, ASecondHitAddsASecondBlock) {
    GameObject& car = Shooter(Twin::P1);
    GameObject& target = MakeCar("Target", names::kEnemy, names::kEnemy, {0.0f, 0.5f, 10.0f});
    target.transform().SetRotation(math::Euler({0.0f, 90.0f, 0.0f}));
    (void)car;
    // The two rays are two steps apart, so the first block is still there when the second lands.
    // The target has no health and no driver, which shows that a block needs neither.
    FireOnce(Twin::P1);
    FireOnce(Twin::P1);
    EXPECT_EQ(Blocks().size(), 2u);
    // The second block hangs on the car's body as well, not on the first block.
    for (GameObject* block : Blocks()) EXPECT_EQ(block->parent(), &Body(target));
}

// Maps a ray type to its twin, its HUD and its own fire axis, so each typed test is written once.
// The primary template has no definition, so a ray type without a specialisation fails to compile.
template <class Ray>
struct PlayerTwin;
template <>
struct PlayerTwin<IceRay> {
    static constexpr Twin kTwin = Twin::P1;
    static constexpr const char* kHud = names::kUI;
    static void SetFire(float v) {
        GameObject::Find(names::kRaceManager)->GetComponent<InputManager>()->Fire1 = v;
    }
};
template <>
struct PlayerTwin<IceRayP2> {
    static constexpr Twin kTwin = Twin::P2;
    static constexpr const char* kHud = names::kUIP2;
    static void SetFire(float v) {
        GameObject::Find(names::kRaceManager)->GetComponent<P2_InputManager>()->Fire1 = v;
    }
};

template <class Ray>
class PlayerIceRayTest : public IceRayTest {
protected:
    using T = PlayerTwin<Ray>;
    Ray& Ray_() { return *Body(*shooter).template GetComponent<Ray>(); }
    // Reads the text on that player's HUD instead of currentAmmo, so a count that is kept but not
    // shown would be noticed.
    std::string Count() const {
        return GameObject::Find(T::kHud)
            ->transform()
            .Find("Firebutton/Ammo")
            ->gameObject()
            .template GetComponent<Text>()
            ->text;
    }
    // The qualification is needed: inside the class the plain name Icon finds this member, which
    // hides the free function.
    GameObject& Icon(const std::string& name) const { return *combattest::Icon(T::kHud, name); }
};

using PlayerRays = ::testing::Types<IceRay, IceRayP2>;
TYPED_TEST_SUITE(PlayerIceRayTest, PlayerRays);

TYPED_TEST(PlayerIceRayTest, OneRayPerPressTheCountFromTenAndTheTenthFreesTheSlotInItsFrame) {
    using T = typename TestFixture::T;
    this->Shooter(T::kTwin);
    // The ray removes itself after its tenth shot, so it is held by a Ref that can be tested
    // afterwards.
    Ref<TypeParam> ray = &this->Ray_();
    // The axis is already at 1 when the ray starts. The set-up frame must not fire, and the press
    // held over from it gives one ray in the frames that follow.
    T::SetFire(1.0f);
    this->world.Step(kDt);  // set-up: nothing fires
    EXPECT_FALSE(ray->toDo);
    EXPECT_TRUE(ray->notMenu);
    EXPECT_EQ(ray->currentAmmo, 10) << "no ammo field: its own 10";
    EXPECT_TRUE(this->Icon("IceRay").activeSelf());
    EXPECT_FALSE(this->Icon("NO-Powerup").activeSelf());
    for (int i = 0; i < 10; ++i) this->world.Step(kDt);
    EXPECT_EQ(ray->currentAmmo, 9) << "held: one ray";
    EXPECT_EQ(this->Count(), "9");
    // Going from 1 to 0.5 and back does not count as letting go. The loop below goes down to 0
    // before each press, and that does re-arm the ray.
    T::SetFire(0.5f);
    this->world.Step(kDt);
    T::SetFire(1.0f);
    this->world.Step(kDt);
    EXPECT_EQ(ray->currentAmmo, 9) << "0.5 does not re-arm";
    // The first ray is already spent, so the loop starts at 2: shot 2 shows "8" and shot 10 shows
    // "0". The slot and the icons must change in the very step of the tenth ray.
    for (int shot = 2; shot <= 10; ++shot) {
        SCOPED_TRACE(shot);
        T::SetFire(0.0f);
        this->world.Step(kDt);
        T::SetFire(1.0f);
        this->world.Step(kDt);
        const bool last = shot == 10;
        EXPECT_EQ(this->Count(), std::to_string(10 - shot));
        EXPECT_EQ(Slot(*this->shooter).funcPU, !last);
        EXPECT_EQ(this->Icon("IceRay").activeSelf(), !last);
        EXPECT_EQ(this->Icon("NO-Powerup").activeSelf(), last);
    }
    // The slot is freed in the tenth ray's own step, but the component goes one step later.
    this->world.Step(kDt);
    EXPECT_FALSE(ray);
}

TYPED_TEST(PlayerIceRayTest, EachBeamCopyStartsActiveFollowsTheAimPointAndGoesAfterASecond) {
    using T = typename TestFixture::T;
    // This refers to the same template the ray receives, not to a copy, so its active flag shows
    // what the ray does to the shared prototype.
    const TemplateRef beam = this->pickUp->line;
    GameObject& car = this->Shooter(T::kTwin);
    auto& body = *car.template GetComponent<Rigidbody>();
    this->world.Step(kDt);
    T::SetFire(1.0f);
    this->world.Step(kDt);
    EXPECT_TRUE(beam->prototype->activeSelf()) << "rayLine switches the template itself on";
    ASSERT_EQ(Named("IceBeam").size(), 1u);
    Ref<GameObject> copy = Named("IceBeam").front();
    EXPECT_TRUE(copy->activeSelf());
    body.SetVelocity({0.0f, 0.0f, 10.0f});  // the car drives on
    // 20 steps at 10 m/s move the car about 4 m. A copy left where it was fired would fail the 0.3
    // m check, while one trailing by a single step, 0.2 m, still passes.
    for (int i = 0; i < 20; ++i) this->world.Step(kDt);
    const Transform& aim = *car.transform().Find("Mirino");
    EXPECT_GT(aim.position().z, 3.5f);
    EXPECT_LT(glm::length(copy->transform().position() - aim.position()), 0.3f) << "it follows the aim point";
    // Together with the 20 steps above this allows 1.1 s. The loop stops as soon as the copy is
    // gone, so the template has to be off by that same step.
    for (int i = 0; i < 35 && copy; ++i) this->world.Step(kDt);
    EXPECT_FALSE(copy) << "gone a second after the ray";
    EXPECT_FALSE(beam->prototype->activeSelf()) << "and the template off again";
}

TYPED_TEST(PlayerIceRayTest, AfterTheTenthRayTheTemplateStaysOnAndALaterRayWorksTheSame) {
    using T = typename TestFixture::T;
    const TemplateRef beam = this->pickUp->line;
    this->Shooter(T::kTwin);
    this->world.Step(kDt);
    // Two steps per ray make 0.4 s for all ten, less than the second a beam lasts. The item is
    // thus removed before any of its rays has reached the point of switching the template off.
    for (int shot = 1; shot <= 10; ++shot) {
        T::SetFire(1.0f);
        this->world.Step(kDt);
        T::SetFire(0.0f);
        this->world.Step(kDt);
    }
    // Two seconds are enough for the last beam copy to go, which shows that the copies end on
    // their own although the template stays on.
    for (int i = 0; i < 100; ++i) this->world.Step(kDt);
    EXPECT_TRUE(beam->prototype->activeSelf()) << "the removed item's rayLine never switched it off";
    EXPECT_TRUE(Named("IceBeam").empty());
    // A new ray on the same car.
    Destroy(this->shooter);
    this->world.Step(kDt);
    // The new car takes its beam from the same pick-up, so this ray starts with a template that is
    // already active. Its own rayLine runs its full second and switches it off.
    this->Shooter(T::kTwin);
    this->world.Step(kDt);
    T::SetFire(1.0f);
    this->world.Step(kDt);
    ASSERT_EQ(Named("IceBeam").size(), 1u);
    EXPECT_TRUE(Named("IceBeam").front()->activeSelf());
    for (int i = 0; i < 60; ++i) this->world.Step(kDt);
    EXPECT_FALSE(beam->prototype->activeSelf());
}

TYPED_TEST(PlayerIceRayTest, InTheOldMenuSceneItPlaysAndFiresNothingButItsIconsSwitch) {
    using T = typename TestFixture::T;
    // The scene name is set before the car and its ray exist, because the ray settles notMenu in
    // its set-up.
    this->world.SetSceneName(names::kOldMenuScene);
    GameObject& car = this->Shooter(T::kTwin);
    GameObject::Create("Target").transform().SetPosition({0.0f, 0.5f, 8.0f});
    // Fire is held from before the set-up through all 20 frames, so the unchanged count of 10
    // shows that the press is ignored and not merely absent.
    T::SetFire(1.0f);
    for (int i = 0; i < 20; ++i) this->world.Step(kDt);
    TypeParam& ray = this->Ray_();
    EXPECT_FALSE(ray.notMenu);
    EXPECT_FALSE(ray.toDo);
    EXPECT_FALSE(ray.inputManager) << "no axis table";
    EXPECT_FALSE(ray.count) << "no count";
    EXPECT_EQ(ray.currentAmmo, 10) << "no fire";
    EXPECT_TRUE(Named("IceBeam").empty());
    EXPECT_EQ(Body(car).template GetComponent<AudioSource>()->oneShotCount(), 0) << "no sound";
    EXPECT_TRUE(this->Icon("IceRay").activeSelf());
    EXPECT_FALSE(this->Icon("NO-Powerup").activeSelf());
}

TEST_F(IceRayTest, AComputerCarFiresInTheFrameItsTargetComesIntoSightThenWaitsANewDelay) {
    for (Twin twin : {Twin::AllyAI, Twin::EnemyAI}) {
        SCOPED_TRACE(twin == Twin::AllyAI ? "ally" : "enemy");
        Shooter(twin);
        // Shooter turned the flag on, but the ray has not run a frame yet, so it never sees a
        // target before this line.
        driver->enemyF = false;
        Ref<AIIceRay> ray = Body(*shooter).GetComponent<AIIceRay>();
        // 10 s is longer than the longest delay of 9 s, so whatever delay was drawn has run out
        // and sight of a target is all that is missing.
        for (int i = 0; i < 500; ++i) world.Step(kDt);  // 10 s: the delay has run out
        EXPECT_EQ(ray->currentAmmo, 10) << "no ray without a target in sight";
        EXPECT_LT(ray->attesaCasuale, 0.0f);
        driver->enemyF = true;
        world.Step(kDt);
        EXPECT_EQ(ray->currentAmmo, 9) << "at once";
        const float delay = ray->attesaCasuale;
        // The new delay is at least 1 s, but the firing frame may already have taken one step off
        // it, hence the margin of kDt.
        EXPECT_GE(delay, 1.0f - kDt);
        EXPECT_LE(delay, 9.0f);
        const double fired = Time::time();
        while (ray->currentAmmo == 9 && Time::time() - fired < 10.0) world.Step(kDt);
        EXPECT_GE(Time::time() - fired, 1.0 - 1e-6);
        // The ray goes in the first frame that finds the delay used up, about one step after it
        // ends. The tolerance of two steps absorbs the rounding to whole frames.
        EXPECT_NEAR(Time::time() - fired, delay + kDt, 2 * kDt) << "the next ray after the new delay";
        // The rest, then the slot frees in the frame after the tenth.
        while (ray->currentAmmo > 0 && Time::time() - fired < 120.0) {
            // Forcing the delay below zero before each step makes the car fire once per step, so
            // the remaining charges go at once. The 120 s limit keeps a ray that stops firing from
            // hanging the test.
            ray->attesaCasuale = std::min(ray->attesaCasuale, -1.0f);
            world.Step(kDt);
        }
        ASSERT_EQ(ray->currentAmmo, 0);
        // Unlike a player's ray, which frees the slot in the frame of its tenth shot, this one
        // still holds it at zero charges and lets go a frame later.
        EXPECT_TRUE(Slot(*shooter).funcPU);
        world.Step(kDt);
        EXPECT_FALSE(Slot(*shooter).funcPU);
        EXPECT_FALSE(ray);
        Destroy(shooter);
        driver = nullptr;
        for (int i = 0; i < 60; ++i) world.Step(kDt);
    }
}

TEST_F(IceRayTest, AComputerCarsRayTestsItsOwnSidesDriverAndItsBeamFollowsTheCarEvenWithout) {
    // An ally's ray on a car driven by an EnemyAI: no ray and no removal, ever.
    GameObject& car = MakeCar("Odd", names::kAlly, names::kAlly, {});
    auto& enemyDriver = car.AddComponent<EnemyAI>();
    enemyDriver.SetEnabled(false);
    // The flag is set on the wrong side's driver. If the ally's ray accepted any driver, it would
    // fire within the 12 s below, since no delay is longer than 9 s.
    enemyDriver.enemyF = true;
    world.Step(kDt);
    auto& ray = Body(car).AddComponent<IceRayAllyAI>();
    ray.Line = pickUp->line;
    ray.Ice = pickUp->Ice;
    ray.allyAI = &Body(car);
    ray.cam = car.transform().Find("Mirino");
    Slot(car).funcPU = true;
    for (int i = 0; i < 600; ++i) world.Step(kDt);
    EXPECT_EQ(ray.currentAmmo, 10);
    // With its own side's driver a ray at zero is removed and frees the slot in the next frame.
    // Here the slot stays taken, so the removal depends on the driver too.
    ray.currentAmmo = 0;
    world.Step(kDt);
    EXPECT_TRUE(Slot(car).funcPU) << "nor is it removed";
    // Its beam copy follows cam in every frame, driver or not.
    GameObject& beam = GameObject::Create("Beam");
    // This ray has never fired and has no beam of its own, so the test puts one in its place.
    ray.inGame = &beam;
    car.GetComponent<Rigidbody>()->SetVelocity({5.0f, 0.0f, 0.0f});
    // Ten steps at 5 m/s carry the car 1 m. The 0.2 m limit allows a lag of two steps, but not a
    // beam that stays behind.
    for (int i = 0; i < 10; ++i) world.Step(kDt);
    EXPECT_LT(glm::length(beam.transform().position() - car.transform().Find("Mirino")->position()), 0.2f);
}

TEST_F(IceRayTest, ThePickUpHandsTheBeamAndBlockToEveryCarTheSoundsToPlayersAndNoCharges) {
    struct Case {
        const char* name;
        const char* rootTag;
        const char* bodyTag;
        int driver;  // 0 none, 1 AllyAI, 2 EnemyAI
    };
    const Case cases[] = {{"Car0", names::kPlayer, names::kPlayerIgnore, 0},
                          {"Car0_P2", names::kPlayer2, names::kPlayerIgnore2, 0},
                          {"Ally0", names::kAlly, names::kAlly, 1},
                          {"Enemy0", names::kEnemy, names::kEnemy, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnTriggerIceRay& rays = MakeIceRayPickUp({0.0f, 0.5f, 0.0f});
        // The car is made 40 m to the side and gets one step to start there. It is then moved onto
        // the pick-up, so the contact comes only after its slot has been set up.
        GameObject& car = MakeCar(c.name, c.rootTag, c.bodyTag, {40.0f, 0.5f, 0.0f});
        if (c.driver == 1) car.AddComponent<AllyAI>().SetEnabled(false);
        if (c.driver == 2) car.AddComponent<EnemyAI>().SetEnabled(false);
        world.Step(kDt);
        car.transform().SetPosition({0.0f, 0.5f, 0.0f});
        world.Step(kDt);
        EXPECT_TRUE(rays.funcIR);
        GameObject& body = Body(car);
        if (auto* ray = body.GetComponent<PlayerIceRay<PlayerOneItemSide>>()) {
            EXPECT_EQ(std::string(c.name), "Car0");
            EXPECT_EQ(ray->Line, rays.line);
            EXPECT_EQ(ray->Ice, rays.Ice);
            EXPECT_EQ(ray->audioShot, rays.audioShot);
            EXPECT_EQ(ray->currentAmmo, 10);
            EXPECT_EQ(ray->range, 15);
        } else if (auto* ray2 = body.GetComponent<PlayerIceRay<PlayerTwoItemSide>>()) {
            EXPECT_EQ(std::string(c.name), "Car0_P2");
            EXPECT_EQ(ray2->Line, rays.line);
            EXPECT_EQ(ray2->audioGet, rays.audioGet);
            EXPECT_EQ(ray2->currentAmmo, 10);
            // The two players' rays differ in range, 15 against 10, while both start with 10
            // charges of their own.
            EXPECT_EQ(ray2->range, 10);
        } else {
            auto* ai = body.GetComponent<AIIceRay>();
            ASSERT_NE(ai, nullptr);
            // The AIIceRay lookup accepts either side's ray, so the exact type is needed to show
            // that the car's driver decides which one is added.
            EXPECT_EQ(c.driver == 2, body.GetComponentExact<IceRayEnemyAI>() != nullptr);
            EXPECT_EQ(c.driver == 1, body.GetComponentExact<IceRayAllyAI>() != nullptr);
            EXPECT_EQ(ai->Line, rays.line);
            EXPECT_EQ(ai->Ice, rays.Ice);
            EXPECT_EQ(ai->allyAI.Get(), &body);
            EXPECT_EQ(ai->cam.Get(), car.transform().Find("Mirino"));
            EXPECT_EQ(ai->currentAmmo, 10);
        }
        Destroy(car);
        // Lets the destroyed car leave the world before the next one is moved to the same spot.
        for (int i = 0; i < 10; ++i) world.Step(kDt);
    }
}

}  // namespace
