// The player rocket launcher (RocketShooter, RocketShooterP2): one rocket per press of "Fire1"
// with the latch re-armed only by an exact 0.0, the set-up releasing the latch, the count and the
// icons through the tenth rocket, and the rocket's launch and 5 s life; the rocket pick-up's four
// grants.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cars/AI/AllyAI.h"
#include "cars/AI/EnemyAI.h"
#include "combat/Shooter/RocketShooter.h"
#include "combat/Shooter/RocketShooterAllyAI.h"
#include "combat/Shooter/RocketShooterP2.h"
#include "match/ModeManagers.h"
#include "platform/physics/PhysicsSystem.h"
#include "tests/support/CombatRig.h"

namespace {

using namespace platform;
using namespace combattest;

// Left undefined on purpose of use: only the two specialisations exist, so a launcher without one
// does not compile in this suite.
template <class Launcher>
struct Twin;
template <>
struct Twin<RocketShooter> {
    static constexpr const char* kHud = names::kUI;
    static constexpr const char* kRocket = "Rocket_P1";
    static GameObject& Car() {
        return MakeCar("Car0", names::kPlayer, names::kPlayerIgnore, {0.0f, 0.5f, 0.0f});
    }
    // Writes the button value straight into the InputManager on the race manager, so MakeMatch
    // must have run. The value is set once and the tests rely on it staying through the following
    // frames.
    static void SetFire(float value) {
        GameObject::Find(names::kRaceManager)->GetComponent<InputManager>()->Fire1 = value;
    }
};
template <>
struct Twin<RocketShooterP2> {
    static constexpr const char* kHud = names::kUIP2;
    static constexpr const char* kRocket = "Rocket_P2";
    static GameObject& Car() {
        return MakeCar("Car0_P2", names::kPlayer2, names::kPlayerIgnore2, {0.0f, 0.5f, 0.0f});
    }
    // Player two's button is a field of a different component, P2_InputManager, so this leaves
    // player one's value alone.
    static void SetFire(float value) {
        GameObject::Find(names::kRaceManager)->GetComponent<P2_InputManager>()->Fire1 = value;
    }
};

template <class Launcher>
class RocketLauncherTest : public ::testing::Test {
protected:
    using T = Twin<Launcher>;

    // The match comes first because SetFire looks up its race manager, and the HUD must exist
    // before a launcher's set-up looks for icons and count. No launcher is added here, so a test
    // can choose the button value before calling Grant.
    void SetUp() override {
        LoadLayers();
        world.GetOrAddSystem<PhysicsSystem>();
        MakeMatch<RaceManager_DeathMatch>();
        MakeHud(T::kHud);
        car = &T::Car();
        world.Step(kDt);
    }
    /// What the pick-up's grant does: the slot filled and the launcher added with 10 rockets.
    Launcher& Grant() {
        Slot(*car).funcPU = true;
        Launcher& launcher = Body(*car).template AddComponent<Launcher>();
        launcher.projectile = RocketTemplate<RocketCollision>(T::kRocket);
        // Taken from the pick-up's own constant, so the fixture follows it; the tests' literal 10
        // would then have to change as well.
        launcher.ammo = OnTriggerPURocket::kAmmo;
        launcher.audio1 = LongClip("chime");
        launcher.audio2 = LongClip("launch");
        return launcher;
    }
    /// A clip that plays on through the whole test, so the source counts every one-shot.
    static AudioClipRef LongClip(const std::string& name) {
        // 44100 * 30 silent samples are 30 s at 44.1 kHz, while the test that counts the sounds
        // runs for 21 frames, or 0.42 s.
        AudioClipRef clip = Clip(name);
        clip->samples.assign(44100 * 30, 0.0f);
        return clip;
    }
    // Counts the rockets alive now, not those ever launched; the number drops again when their
    // life ends.
    int Rockets() const { return static_cast<int>(Named(T::kRocket).size()); }
    // The qualified name is needed: inside the class a plain Icon would find this member and not
    // the helper.
    GameObject& Icon(const std::string& name) const { return *combattest::Icon(T::kHud, name); }
    std::string Count() const {
        return GameObject::Find(T::kHud)
            ->transform()
            .Find("Firebutton/Ammo")
            ->gameObject()
            .template GetComponent<Text>()
            ->text;
    }

    static constexpr float kDt = 0.02f;
    World world;
    GameObject* car = nullptr;
};

using Launchers = ::testing::Types<RocketShooter, RocketShooterP2>;
TYPED_TEST_SUITE(RocketLauncherTest, Launchers);

// Each row starts with a new launcher. In "1.0, 0.5, 1.0" the first value fires and sets the
// latch, 0.5 neither fires nor releases it, and the second 1.0 finds it still set, so one rocket
// leaves. With 0.0 in the middle the latch opens and the total is two.
TYPED_TEST(RocketLauncherTest, OneRocketPerPressAndOnlyAnExactZeroReArms) {
    struct Case {
        const char* name;
        std::vector<float> fire;  // each value held for five frames
        int rockets;
    };
    const Case cases[] = {
        {"1.0 held", {1.0f, 1.0f, 1.0f, 1.0f}, 1},
        {"1.0, 0.0, 1.0", {1.0f, 0.0f, 1.0f}, 2},
        {"1.0, 0.5, 1.0", {1.0f, 0.5f, 1.0f}, 1},
        {"0.5", {0.5f, 0.5f}, 0},
        {"1.0, 0.0, 1.0, 0.0, 1.0", {1.0f, 0.0f, 1.0f, 0.0f, 1.0f}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous row may have ended with the button at 1.0, which would fire before this
        // row's first value is set.
        TestFixture::T::SetFire(0.0f);
        auto& launcher = this->Grant();
        this->world.Step(this->kDt);  // set-up
        int launched = 0;
        for (float value : c.fire) {
            TestFixture::T::SetFire(value);
            for (int i = 0; i < 5; ++i) {
                this->world.Step(this->kDt);
                // The longest row lasts 25 frames, 0.5 s, well inside a rocket's 5 s life, so the
                // highest number seen alive equals the number launched.
                launched = std::max(launched, this->Rockets());
            }
        }
        EXPECT_EQ(launched, c.rockets);
        EXPECT_EQ(launcher.currentAmmo, 10 - c.rockets);
        // The charges are not used up, so the launcher would not leave by itself; it is removed
        // and its slot freed by hand for the next Grant.
        Destroy(&launcher);
        Slot(*this->car).funcPU = false;
        // 260 steps are 5.2 s, just over the 5 s life, so no rocket is left to be counted in the
        // next row.
        for (int i = 0; i < 260; ++i) this->world.Step(this->kDt);  // every rocket's life runs out
        ASSERT_EQ(this->Rockets(), 0);
    }
}

TYPED_TEST(RocketLauncherTest, TheSetUpReleasesTheLatchAndFiresNothingInItsFrame) {
    TestFixture::T::SetFire(1.0f);
    auto& launcher = this->Grant();
    launcher.alreadyShot = true;  // as a latch left set would be
    this->world.Step(this->kDt);
    EXPECT_FALSE(launcher.gest);
    EXPECT_FALSE(launcher.alreadyShot);
    EXPECT_EQ(this->Rockets(), 0) << "the frame of set-up fires nothing";
    EXPECT_EQ(launcher.cam.Get(), &this->car->transform().Find("Mirino")->gameObject());
    EXPECT_EQ(launcher.icone.Get(), &this->Icon("Rocket"));
    // The button has been at 1.0 throughout, with no 0.0 to re-arm it, so this shot is possible
    // only because the set-up cleared alreadyShot.
    this->world.Step(this->kDt);
    EXPECT_EQ(this->Rockets(), 1) << "a press held through the grant fires once set up";
}

TYPED_TEST(RocketLauncherTest, TheCountReadsEveryRocketAndTheTenthFreesTheSlotInItsOwnFrame) {
    // Held by Ref because the launcher destroys itself after the tenth rocket, and the last check
    // must still be able to ask whether it exists.
    Ref<TypeParam> launcher = &this->Grant();
    this->world.Step(this->kDt);
    EXPECT_EQ(this->Count(), "10");
    EXPECT_TRUE(this->Icon("Rocket").activeSelf());
    EXPECT_FALSE(this->Icon("NO-Powerup").activeSelf());
    auto* source = Body(*this->car).template GetComponent<AudioSource>();
    EXPECT_EQ(source->oneShotCount(), 1) << "the grant sound";
    // Each round is one frame pressed and one released. The released frame re-arms the latch;
    // without it the second round would fire nothing.
    for (int shot = 1; shot <= 10; ++shot) {
        SCOPED_TRACE(shot);
        TestFixture::T::SetFire(1.0f);
        this->world.Step(this->kDt);
        EXPECT_EQ(this->Count(), std::to_string(10 - shot));
        // The grant sound is the 1: after the third rocket the source has counted 4, after the
        // tenth 11.
        EXPECT_EQ(source->oneShotCount(), 1 + shot) << "a launch sound per rocket";
        const bool last = shot == 10;
        // The last rocket's frame: the slot is free and "NO-Powerup" shows, and the launcher goes
        // with the end of this very frame.
        EXPECT_EQ(Slot(*this->car).funcPU, !last);
        EXPECT_EQ(this->Icon("Rocket").activeSelf(), !last);
        EXPECT_EQ(this->Icon("NO-Powerup").activeSelf(), last);
        TestFixture::T::SetFire(0.0f);
        this->world.Step(this->kDt);
        EXPECT_EQ(static_cast<bool>(launcher), !last);
    }
}

// The button stays at 1.0 to the end, and the latch keeps that from launching a second rocket.
TYPED_TEST(RocketLauncherTest, ARocketLeavesTheAimPointAtOneHundredAndIsGoneFiveSecondsLater) {
    this->Grant();
    this->world.Step(this->kDt);
    TestFixture::T::SetFire(1.0f);
    this->world.Step(this->kDt);
    ASSERT_EQ(this->Rockets(), 1);
    Ref<GameObject> rocket = Named(TestFixture::T::kRocket).front();
    const Transform& aim = *this->car->transform().Find("Mirino");
    EXPECT_LT(glm::length(rocket->transform().position() - aim.position()), 1e-4f);
    // The launch impulse takes effect in the next physics step, so the velocity can be read only
    // after one more frame.
    this->world.Step(this->kDt);
    const Vector3 v = rocket->template GetComponent<Rigidbody>()->velocity();
    EXPECT_NEAR(v.z, 100.0f, 0.5f);
    EXPECT_NEAR(v.x, 0.0f, 0.01f);
    // One step has followed the launch already, so these bring it to 247, or 4.94 s; five more
    // make 5.04 s, past the end of its life.
    for (int i = 0; i < 246; ++i) this->world.Step(this->kDt);  // 4.94 s after the launch
    EXPECT_TRUE(rocket);
    for (int i = 0; i < 5; ++i) this->world.Step(this->kDt);
    EXPECT_FALSE(rocket) << "a rocket that hits nothing is gone after 5 s";
}

// Tests the pick-up's real grant rather than the fixture's imitation of it. Both HUDs are made
// because cars of both players take a pick-up in the same world.
class RocketPickUpTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLayers();
        world.GetOrAddSystem<PhysicsSystem>();
        MakeMatch<RaceManager_DeathMatch>();
        MakeHud(names::kUI);
        MakeHud(names::kUIP2);
    }
    World world;
};

// Each row makes a fresh pick-up and a car of one side, lets the car reach it, and then checks
// which launcher the car's body received and with which rocket template.
TEST_F(RocketPickUpTest, EachCarGetsItsOwnLauncherWithItsSidesRocketAndTenCharges) {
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
        OnTriggerPURocket& pickUp = MakeRocketPickUp({0.0f, 0.5f, 0.0f});
        // The car is made 40 m away and moved onto the pick-up after a frame, so that it enters
        // the trigger instead of being created inside it.
        GameObject& car = MakeCar(c.name, c.rootTag, c.bodyTag, {40.0f, 0.5f, 0.0f});
        // The driver component is present but disabled, so it cannot steer the car while the test
        // places it.
        if (c.driver == 1) car.AddComponent<AllyAI>().SetEnabled(false);
        if (c.driver == 2) car.AddComponent<EnemyAI>().SetEnabled(false);
        world.Step(0.02f);
        car.transform().SetPosition({0.0f, 0.5f, 0.0f});
        world.Step(0.02f);
        EXPECT_TRUE(pickUp.funcR);
        EXPECT_TRUE(Slot(car).funcPU);
        GameObject& body = Body(car);
        if (c.driver == 0) {
            // Wrapping one side in std::string compares the text; two bare const char pointers
            // would compare addresses.
            const bool two = c.rootTag == std::string(names::kPlayer2);
            PlayerRocketLauncher<PlayerOneItemSide>* one = body.GetComponent<RocketShooter>();
            PlayerRocketLauncher<PlayerTwoItemSide>* other = body.GetComponent<RocketShooterP2>();
            // These two assertions prove that exactly the expected pointer is set, so the
            // conditional expressions below never follow the null one.
            ASSERT_EQ(one != nullptr, !two);
            ASSERT_EQ(other != nullptr, two);
            const TemplateRef& rocket = two ? other->projectile : one->projectile;
            EXPECT_EQ(rocket, two ? pickUp.projectileP2 : pickUp.projectile);
            EXPECT_EQ(two ? other->currentAmmo : one->currentAmmo, 10);
            EXPECT_EQ(two ? other->audio2 : one->audio2, pickUp.audio2);
        } else {
            // Allies and enemies get the same launcher type; what differs is the rocket template,
            // chosen here by the driver number.
            auto* launcher = body.GetComponent<RocketShooterAllyAI>();
            ASSERT_NE(launcher, nullptr);
            EXPECT_EQ(launcher->projectile,
                      c.driver == 2 ? pickUp.projectileEnemyAI : pickUp.projectileAllyAI);
            EXPECT_EQ(launcher->currentAmmo, 10);
            EXPECT_EQ(launcher->allyAI.Get(), &body);
            EXPECT_EQ(launcher->cam.Get(), car.transform().Find("Mirino"));
        }
        // The next row puts its pick-up in the same place, so both the car and the used pick-up
        // must be gone first; ten steps leave 0.2 s for that.
        Destroy(car);
        for (int i = 0; i < 10; ++i) world.Step(0.02f);
        EXPECT_TRUE(Named("PU_Rocket").empty()) << "the taken pick-up is gone";
    }
}

}  // namespace
