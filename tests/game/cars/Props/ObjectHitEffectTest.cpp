// Destructible scenery: cars entering the trigger by their speed, the scrape on player cars, the
// one break with its debris, and the regrowth from scale 0 that a pause holds.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "cars/Driving/EnemyCarControl.h"
#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "cars/PlayerScript/Health.h"
#include "cars/PlayerScript/P2_Health.h"
#include "platform/physics/PhysicsSystem.h"
#include "tests/game/cars/Props/PropsRig.h"

namespace {

using namespace platform;
using namespace propstest;
using healthtest::CountNamed;
using healthtest::MakeCar;

// Sends cars through a crate's trigger, or calls ModifyHealth directly, and checks the crate's
// health, flags, colliders, debris and scale. A contact is made by teleporting a car to the crate
// and away again, with carspeed set beforehand because the damage is worked out from it. The timed
// tests count steps of kDt from the break: debris goes after 3 s, the crate returns after 7 s and
// then grows from scale 0. Setting the time scale to 0 checks that both the wait and the growth
// stand still.
constexpr float kDt = 0.02f;
/// Where a car's body (4.2 m long) overlaps the crate's trigger but not its solid box.
constexpr Vector3 kAtTheCrate{0.0f, 0.5f, -(2.1f + kTriggerHalf) + 0.1f};
constexpr Vector3 kAway{0.0f, 0.5f, -30.0f};

class ObjectHitEffectTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLayers();
        world.GetOrAddSystem<PhysicsSystem>();
    }
    void Steps(int n) {
        for (int i = 0; i < n; ++i) world.Step(kDt);
    }
    /// Puts the car at the crate for two steps, then takes it away again.
    void Touch(CarVehicle& car) {
        // The car's centre is put at z -2.8, so its front is at -0.7: 0.1 m inside the trigger,
        // whose face is at -0.8, and 0.1 m short of the solid box at -0.6.
        car.transform().SetPosition(kAtTheCrate);
        Steps(2);
        // Leaving matters as much as arriving: the next Touch is a new contact only if the car has
        // been outside in between.
        car.transform().SetPosition(kAway);
        Steps(2);
    }
    World world;
};

TEST_F(ObjectHitEffectTest, CarsTakeHealthByTheirSpeedAndPlayerCarsLoseOneAndAHalf) {
    // EnemyTwoColliders adds a second tagged collider on the root, and PlayerRootOnly takes the
    // body's tag away so that only the root's remains.
    enum class Car { One, Two, Ally, Enemy, EnemyTwoColliders, PlayerRootOnly };
    struct Case {
        const char* name;
        Car car;
        // Divides the speed to give the health taken: 45 at a divisor of 2 is 22.5, cut to 22,
        // which leaves 78 of 100.
        float frag;
        std::vector<float> speeds;  // one contact each
        int health;
        bool broken;
        // A player loses 1.5 per contact whatever the speed, so two contacts leave 97. The loss
        // applies even when the crate takes no damage, as in the row with divisor 0 at rest.
        float playerHealth;  // the hitting player's; 100 for a computer car
    };
    // The divisor 0 rows reach the special float values as well: 30 / 0 is infinite, yet a finite
    // -100 is expected, while 0 / 0 is NaN and must leave the health at 100.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"player one at 60 km/h", Car::One, 1.0f, {60.0f}, 40, false, 98.5f},
        {"player one at 99 km/h leaves 1", Car::One, 1.0f, {99.0f}, 1, false, 98.5f},
        {"then a slow contact breaks it", Car::One, 1.0f, {99.0f, 3.0f}, -2, true, 97.0f},
        {"player one at 100 km/h breaks it", Car::One, 1.0f, {100.0f}, 0, true, 98.5f},
        {"truncated toward zero", Car::One, 2.0f, {45.0f}, 78, false, 98.5f},
        {"player two at 60 km/h", Car::Two, 1.0f, {60.0f}, 40, false, 98.5f},
        {"an ally at 60 km/h", Car::Ally, 1.0f, {60.0f}, 40, false, 100.0f},
        {"an enemy at 120 km/h", Car::Enemy, 1.0f, {120.0f}, -20, true, 100.0f},
        {"root and body both tagged: twice", Car::EnemyTwoColliders, 1.0f, {30.0f}, 40, false, 100.0f},
        {"the player's root trigger alone", Car::PlayerRootOnly, 1.0f, {80.0f}, 100, false, 100.0f},
        {"divisor 0 at speed breaks it", Car::One, 0.0f, {30.0f}, -100, true, 98.5f},
        {"divisor 0 at rest does nothing", Car::One, 0.0f, {0.0f}, 100, false, 98.5f},
        {"a NaN speed does nothing", Car::Enemy, 1.0f, {nan}, 100, false, 100.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row builds its own world beside the fixture's, so it starts with a full crate and
        // no debris.
        World scene;
        scene.GetOrAddSystem<PhysicsSystem>();
        ObjectHitEffect& prop = MakeCrate();
        prop.frag = c.frag;
        CarVehicle* car = nullptr;
        // Computer cars keep this constant. The player cases replace it with a lambda that refers
        // to the health component in the scene, so it has to be read before scene.Clear().
        std::function<float()> playerHealth = [] { return 100.0f; };
        switch (c.car) {
            case Car::One:
            case Car::PlayerRootOnly: {
                auto& one = MakeCar<TevosCarController>("Car0", names::kPlayer, names::kPlayerIgnore, kAway);
                auto& h = one.gameObject().AddComponent<Health>();
                playerHealth = [&h] { return h.health.CurrentVal(); };
                if (c.car == Car::PlayerRootOnly) {
                    one.transform().Find("Carrozzeria")->gameObject().SetTag("Untagged");
                    // Centred on the car at z -2.8, the sphere reaches z -0.3, well past the
                    // trigger's face at -0.8, so the expected lack of damage is not a miss.
                    auto& trigger = one.gameObject().AddComponent<SphereCollider>();
                    trigger.isTrigger = true;
                    trigger.radius = 2.5f;  // reaches the crate from where the body would
                }
                car = &one;
                break;
            }
            case Car::Two: {
                auto& two =
                    MakeCar<P2_TevosCarController>("Car0_P2", names::kPlayer2, names::kPlayerIgnore2, kAway);
                auto& h = two.gameObject().AddComponent<P2_Health>();
                playerHealth = [&h] { return h.healthP2.CurrentVal(); };
                car = &two;
                break;
            }
            case Car::Ally:
                car = &MakeCar<EnemyCarControl>("Ally0", names::kAlly, names::kAlly, kAway);
                break;
            case Car::Enemy:
            case Car::EnemyTwoColliders:
                car = &MakeCar<EnemyCarControl>("Enemy0", names::kEnemy, names::kEnemy, kAway);
                // The extra box is as long as the body, so both enter together and each takes 30:
                // 100 - 30 - 30 = 40.
                if (c.car == Car::EnemyTwoColliders)
                    car->gameObject().AddComponent<BoxCollider>().size = {1.6f, 0.4f, 4.2f};
                break;
        }
        scene.Step(kDt);
        for (float speed : c.speeds) {
            car->carspeed = speed;
            car->transform().SetPosition(kAtTheCrate);
            for (int i = 0; i < 2; ++i) scene.Step(kDt);
            car->transform().SetPosition(kAway);
            for (int i = 0; i < 2; ++i) scene.Step(kDt);
        }
        EXPECT_EQ(prop.currentHealth, c.health);
        EXPECT_EQ(prop.morto, c.broken);
        // An intact crate has two colliders, its own trigger and the box on the child "Solid"; a
        // break must switch off both.
        EXPECT_EQ(CollidersOn(prop), c.broken ? 0 : 2);
        EXPECT_EQ(prop.GetComponent<MeshRenderer>()->enabled(), !c.broken);
        EXPECT_EQ(CountNamed("Debris_Crate"), c.broken ? 1 : 0);
        EXPECT_FLOAT_EQ(playerHealth(), c.playerHealth);
        EXPECT_EQ(prop.colpito, c.car != Car::PlayerRootOnly)
            << "set by every car contact, after a break too";
        scene.Clear();
    }
}

TEST_F(ObjectHitEffectTest, ABrokenPropHasNoCollidersSoCarsPassItUntouched) {
    ObjectHitEffect& prop = MakeCrate();
    auto& one = MakeCar<TevosCarController>("Car0", names::kPlayer, names::kPlayerIgnore, kAway);
    auto& health = one.gameObject().AddComponent<Health>();
    Steps(1);
    one.carspeed = 150.0f;
    Touch(one);
    ASSERT_TRUE(prop.morto);
    EXPECT_FLOAT_EQ(health.health.CurrentVal(), 98.5f);
    Touch(one);
    // The first contact took 150, giving -50. An unchanged value shows that the second pass did
    // not register at all.
    EXPECT_EQ(prop.currentHealth, -50);
    EXPECT_FLOAT_EQ(health.health.CurrentVal(), 98.5f);
    EXPECT_EQ(CountNamed("Debris_Crate"), 1);
}

TEST_F(ObjectHitEffectTest, TwoBlastsInOneFrameBreakItOnceAndItRegrowsOnceWithFullHealth) {
    ObjectHitEffect& prop = MakeCrate();
    std::vector<float> shares;
    const int id = prop.AddOnHealthPctChanged([&shares](float pct) { shares.push_back(pct); });
    Steps(1);
    prop.ModifyHealth(-100);
    prop.ModifyHealth(-100);
    // Listeners get health as a share of 100 and the value is not clamped: 0 / 100, then -100 /
    // 100.
    EXPECT_EQ(shares, (std::vector<float>{0.0f, -1.0f}));
    EXPECT_EQ(prop.currentHealth, -100);
    Steps(1);
    EXPECT_EQ(CountNamed("Debris_Crate"), 1);
    // The listener writes to a local vector by reference. Once it is removed, the next health
    // change must leave the two recorded values alone.
    prop.RemoveOnHealthPctChanged(id);
    prop.ModifyHealth(-5);
    EXPECT_EQ(shares.size(), 2u);

    // About 2.92 s after the break, counting the single step above, so just before the debris
    // goes; the next wait crosses 3 s.
    Steps(static_cast<int>(2.9f / kDt));
    EXPECT_EQ(CountNamed("Debris_Crate"), 1);
    Steps(static_cast<int>(0.2f / kDt));
    EXPECT_EQ(CountNamed("Debris_Crate"), 0) << "the debris lives 3 s";
    // Brings the total to about 7.1 s, just past the return at 7 s.
    Steps(static_cast<int>(4.0f / kDt));
    EXPECT_FALSE(prop.morto);
    EXPECT_EQ(prop.currentHealth, 100);
    EXPECT_EQ(CollidersOn(prop), 2);
}

TEST_F(ObjectHitEffectTest, SevenSecondsLaterItComesBackAtScaleZeroAndGrowsWithoutASnap) {
    ObjectHitEffect& prop = MakeCrate();
    Steps(1);
    prop.ModifyHealth(-100);
    Transform& t = prop.transform();
    float waited = 0.0f;
    // The 8 s limit ends the loop if the crate never comes back; the check on waited then fails.
    while (!prop.respawning && waited < 8.0f) {
        world.Step(kDt);
        waited += kDt;
        if (!prop.respawning) {
            EXPECT_EQ(CollidersOn(prop), 0);
            EXPECT_FLOAT_EQ(t.localScale().y, 1.0f);
        }
    }
    EXPECT_NEAR(waited, 7.0f, 1.5f * kDt);
    EXPECT_EQ(CollidersOn(prop), 2);
    EXPECT_TRUE(prop.GetComponent<MeshRenderer>()->enabled());
    EXPECT_FLOAT_EQ(t.localScale().y, 0.0f);
    EXPECT_FALSE(prop.colpito || prop.morto);

    world.Step(kDt);
    // Each step covers a fixed fraction of the remaining distance to full size: 0.02 after the
    // first step, 0.0396 after a second.
    EXPECT_NEAR(t.localScale().y, kDt * prop.scalingRate, 1e-6f) << "rate x frame time of the way";
    EXPECT_EQ(prop.scale, Vector3(1.0f));
    world.SetTimeScale(0.0f);
    // Unpaused, these 50 steps would have taken the scale to about 0.64.
    for (int i = 0; i < 50; ++i) world.Step(kDt);
    EXPECT_NEAR(t.localScale().y, kDt * prop.scalingRate, 1e-6f) << "a pause holds the growth";
    world.SetTimeScale(1.0f);

    prop.ModifyHealth(-30);  // damage while growing counts
    EXPECT_EQ(prop.currentHealth, 70);
    EXPECT_FALSE(prop.morto);
    // Growth passes 0.99 after roughly 230 steps, or 4.6 s. The last step adds at most 0.02 x 0.01
    // = 0.0002, hence the tight upper bound below.
    Steps(static_cast<int>(20.0f / kDt));
    EXPECT_GT(t.localScale().y, ObjectHitEffect::kGrownScale);
    EXPECT_LT(t.localScale().y, 0.991f) << "it stops where it passed 0.99";
}

TEST_F(ObjectHitEffectTest, APauseHoldsTheWaitBeforeTheRegrowth) {
    ObjectHitEffect& prop = MakeCrate();
    Steps(1);
    prop.ModifyHealth(-100);
    Steps(static_cast<int>(3.0f / kDt));
    world.SetTimeScale(0.0f);
    // Were the pause counted, 13 s would have gone by and the crate would already be back.
    Steps(static_cast<int>(10.0f / kDt));
    EXPECT_TRUE(prop.morto);
    world.SetTimeScale(1.0f);
    // Game time is now about 3 + 4.1 = 7.1 s, just over the 7 s wait.
    Steps(static_cast<int>(4.1f / kDt));
    EXPECT_FALSE(prop.morto);
}

}  // namespace
