// The computer cars' machine gun (ShooterAllyAI) as an AI item: the 1-9 s use delay, firing at the
// full rate while the driver has its target in sight, the slot freed in the frame after the last
// bullet, and the routine Attesa that later items use.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "cars/AI/AllyAI.h"
#include "cars/AI/EnemyAI.h"
#include "combat/Shooter/ShooterAllyAI.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsSystem.h"
#include "tests/support/CombatRig.h"

namespace {

using namespace platform;
using namespace combattest;

constexpr float kDt = 0.02f;

struct Side {
    const char* name;
    const char* tag;
    bool enemy;
};
const Side kSides[] = {{"ally", names::kAlly, false}, {"enemy", names::kEnemy, true}};

class AIGunTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLayers();
        world.GetOrAddSystem<PhysicsSystem>();
    }
    /// A computer car of this side with its driver switched off (the test sets enemyF), holding a
    /// gun as a grant leaves it.
    ShooterAllyAI& CarWithGun(const Side& side, int ammo = 40) {
        car = &MakeCar(side.enemy ? "Enemy0" : "Ally0", side.tag, side.tag, {0.0f, 0.5f, 0.0f});
        driver = side.enemy ? static_cast<CombatDriver*>(&car->AddComponent<EnemyAI>())
                            : static_cast<CombatDriver*>(&car->AddComponent<AllyAI>());
        driver->SetEnabled(false);
        world.Step(kDt);
        Slot(*car).funcPU = true;
        auto& gun = Body(*car).AddComponent<ShooterAllyAI>();
        gun.projectile = BulletTemplate<ProjectileImpactAlly>("Bullet_Ally");
        gun.ammo = ammo;
        gun.allyAI = &Body(*car);
        gun.cam = car->transform().Find("Mirino");
        return gun;
    }

    World world;
    GameObject* car = nullptr;
    CombatDriver* driver = nullptr;
};

TEST_F(AIGunTest, TheUseDelayIsAWholeNumberOfSecondsFromOneToNine) {
    std::set<int> seen;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        world.random().Seed(seed);
        const float delay = AIItem::DrawDelay();
        EXPECT_EQ(delay, std::floor(delay));
        seen.insert(static_cast<int>(delay));
    }
    EXPECT_EQ(seen, (std::set<int>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
}

TEST_F(AIGunTest, WaitsItsDelayThenFiresAtFullRateWhileTheTargetIsInSight) {
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.name);
        auto& gun = CarWithGun(side);
        driver->enemyF = true;
        world.Step(kDt);  // the gun's start: charges and delay
        ASSERT_EQ(gun.currentAmmo, 40);
        const float delay = gun.attesaCasuale;
        ASSERT_GE(delay, 1.0f);
        ASSERT_LE(delay, 9.0f);
        const float start = Time::time();
        while (gun.currentAmmo == 40 && Time::time() - start < 10.0f) world.Step(kDt);
        EXPECT_NEAR(Time::time() - start, delay, 2.0f * kDt) << "the first bullet comes after the delay";
        // Full rate while in sight: one bullet every 2/15 s (7 frames of 0.02 s).
        const int before = gun.currentAmmo;
        for (int i = 0; i < 70; ++i) world.Step(kDt);
        EXPECT_EQ(before - gun.currentAmmo, 10);
        // Out of sight: nothing; back in sight: at once, no new delay.
        driver->enemyF = false;
        const int held = gun.currentAmmo;
        for (int i = 0; i < 50; ++i) world.Step(kDt);
        EXPECT_EQ(gun.currentAmmo, held);
        driver->enemyF = true;
        world.Step(kDt);
        EXPECT_EQ(gun.currentAmmo, held - 1);
        Destroy(car);
        world.Step(kDt);
    }
}

TEST_F(AIGunTest, TheSlotFreesInTheFrameAfterTheLastBullet) {
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.name);
        Ref<ShooterAllyAI> gun = &CarWithGun(side, 3);
        driver->enemyF = true;
        world.Step(kDt);
        gun->attesaCasuale = 0.0f;  // the delay is over
        int frames = 0;
        while (gun->currentAmmo > 0 && frames++ < 100) world.Step(kDt);
        ASSERT_EQ(gun->currentAmmo, 0);
        EXPECT_TRUE(Slot(*car).funcPU) << "the frame of the last shot still holds it";
        EXPECT_TRUE(gun);
        world.Step(kDt);
        EXPECT_FALSE(Slot(*car).funcPU);
        EXPECT_FALSE(gun);
        Destroy(car);
        world.Step(kDt);
    }
}

TEST_F(AIGunTest, AGunWithoutADriverAboveItsHolderWaitsForever) {
    auto& gun = CarWithGun(kSides[0]);
    Destroy(driver);
    gun.allyAI = nullptr;
    world.Step(kDt);
    for (int i = 0; i < 600; ++i) world.Step(kDt);
    EXPECT_EQ(gun.currentAmmo, 40);
    EXPECT_TRUE(Slot(*car).funcPU);
}

TEST_F(AIGunTest, AttesaDrawsANewDelayAtOnceAndEndsAfterOneFrame) {
    auto& gun = CarWithGun(kSides[0]);
    world.Step(kDt);
    gun.attesaCasuale = -3.0f;
    RoutineHandle run = gun.StartCoroutine(gun.Attesa());
    EXPECT_GE(gun.attesaCasuale, 1.0f);
    EXPECT_TRUE(run.IsRunning());
    world.Step(kDt);
    EXPECT_FALSE(run.IsRunning());
}

}  // namespace
