// The computer cars' rocket launcher (RocketShooterAllyAI): the first rocket 1 to 9 s after the
// grant and only while the driver's target is in sight, a new whole-second delay after every
// rocket, and the slot freed in the frame after the last.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "cars/AI/AllyAI.h"
#include "cars/AI/EnemyAI.h"
#include "combat/Shooter/RocketShooterAllyAI.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsSystem.h"
#include "tests/support/CombatRig.h"

namespace {

using namespace platform;
using namespace combattest;

// Gives a computer car a rocket launcher by hand and steps the world in 0.02 s frames to time its
// shots. The driver component is switched off, so its enemyF flag holds what the test writes and
// decides whether the launcher may fire. A shot is noticed by the drop in currentAmmo, and the
// last one is followed one frame further to see the slot freed and the launcher gone.
constexpr float kDt = 0.02f;

struct Side {
    const char* name;
    const char* tag;
    bool enemy;
};
const Side kSides[] = {{"ally", names::kAlly, false}, {"enemy", names::kEnemy, true}};

class AIRocketTest : public ::testing::Test {
protected:
    void SetUp() override {
        LoadLayers();
        world.GetOrAddSystem<PhysicsSystem>();
    }
    // Returns the launcher before its first frame: charges and delay are drawn only in the next
    // step, so a caller can still set enemyF first. It also replaces car and driver, so the
    // earlier car must be destroyed by then.
    RocketShooterAllyAI& CarWithLauncher(const Side& side) {
        car = &MakeCar(side.enemy ? "Enemy0" : "Ally0", side.tag, side.tag, {0.0f, 0.5f, 0.0f});
        driver = side.enemy ? static_cast<CombatDriver*>(&car->AddComponent<EnemyAI>())
                            : static_cast<CombatDriver*>(&car->AddComponent<AllyAI>());
        driver->SetEnabled(false);
        world.Step(kDt);
        Slot(*car).funcPU = true;
        auto& launcher = Body(*car).AddComponent<RocketShooterAllyAI>();
        launcher.projectile = RocketTemplate<RocketCollisionAlly>("Rocket_Ally");
        launcher.ammo = OnTriggerPURocket::kAmmo;
        launcher.allyAI = &Body(*car);
        launcher.cam = car->transform().Find("Mirino");
        return launcher;
    }
    World world;
    GameObject* car = nullptr;
    CombatDriver* driver = nullptr;
};

TEST_F(AIRocketTest, TheFirstRocketWaitsForTheDelayAndForTheTargetInSight) {
    for (const Side& side : kSides) {
        SCOPED_TRACE(side.name);
        auto& launcher = CarWithLauncher(side);
        world.Step(kDt);  // start: 10 rockets and a delay, less this frame's time
        ASSERT_EQ(launcher.currentAmmo, 10);
        // Adds back the time the start frame has already taken off: a draw of 4 reads 3.98 here
        // and gives 4 again, which the rounding check needs.
        const float delay = launcher.attesaCasuale + kDt;
        EXPECT_NEAR(delay, std::round(delay), 1e-4f);
        EXPECT_GE(delay, 1.0f);
        EXPECT_LE(delay, 9.0f);
        // Longer than the longest delay of 9 s, so only the missing target can be holding the
        // rocket back.
        for (int i = 0; i < 600; ++i) world.Step(kDt);  // 12 s without a target in sight
        EXPECT_EQ(launcher.currentAmmo, 10);
        EXPECT_TRUE(Named("Rocket_Ally").empty());
        driver->enemyF = true;
        world.Step(kDt);
        EXPECT_EQ(launcher.currentAmmo, 9) << "the run-out delay fires in the first frame in sight";
        EXPECT_EQ(Named("Rocket_Ally").size(), 1u);
        EXPECT_GE(launcher.attesaCasuale, 1.0f) << "a new delay with the rocket";
        Destroy(car);
        // Gives the rocket 5.2 s to go, as the next pass uses the same place and expects no
        // Rocket_Ally in the scene.
        for (int i = 0; i < 260; ++i) world.Step(kDt);
    }
}

TEST_F(AIRocketTest, WithTheTargetInSightRocketsComeAfterTheDelayThenAtLeastASecondApart) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        world.random().Seed(seed);
        const double granted = Time::time();
        // The remainder picks the side: seeds 1 and 3 give the enemy, seed 2 the ally.
        Ref<RocketShooterAllyAI> launcher = &CarWithLauncher(kSides[seed % 2]);
        driver->enemyF = true;
        std::vector<double> shots;
        int last = 10;
        // Ten delays of at most 9 s make 90 s, so the limit of 100 s stops only a launcher that
        // hangs.
        while (launcher && Time::time() - granted < 100.0) {
            world.Step(kDt);
            if (launcher && launcher->currentAmmo < last) {
                last = launcher->currentAmmo;
                shots.push_back(Time::time());
                if (last == 0) {
                    EXPECT_TRUE(Slot(*car).funcPU) << "the frame of the last rocket still holds the slot";
                    // This extra frame removes the launcher, which also ends the loop.
                    world.Step(kDt);
                    EXPECT_FALSE(Slot(*car).funcPU);
                    EXPECT_FALSE(launcher);
                }
            }
        }
        ASSERT_EQ(shots.size(), 10u);
        EXPECT_GE(shots.front() - granted, 1.0 - 1e-6);
        // The clock was read before the car was built, which takes a frame of its own, so three
        // frames of slack are allowed: 9.06 s at most.
        EXPECT_LE(shots.front() - granted, 9.0 + 3 * kDt);
        for (std::size_t i = 1; i < shots.size(); ++i) {
            const double gap = shots[i] - shots[i - 1];
            EXPECT_GE(gap, 1.0 - 1e-6) << i;
            EXPECT_LE(gap, 9.0 + 2 * kDt) << i;
        }
        Destroy(car);
        for (int i = 0; i < 260; ++i) world.Step(kDt);
    }
}

}  // namespace
