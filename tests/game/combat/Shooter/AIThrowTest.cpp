// The computer cars' thrown weapons (GrenadeShooterAllyAI, GiantBombShooterAllyAI): throws 1 to
// 9 s apart whether the driver has a target in sight or not, each unturned from the aim point the
// pick-up set, and the slot freed in the frame after the third.
#include <gtest/gtest.h>

#include <vector>

#include "cars/AI/AllyAI.h"
#include "cars/AI/EnemyAI.h"
#include "combat/Shooter/GiantBombShooterAllyAI.h"
#include "combat/Shooter/GrenadeShooterAllyAI.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsSystem.h"
#include "tests/support/CombatRig.h"

namespace {

using namespace platform;
using namespace combattest;

// Runs both thrown weapons on computer cars and records the time of each throw from the drop in
// currentAmmo. Every case builds its own World, fills in the thrower as a grant leaves it and
// steps until the item is gone. The driver is switched off and its enemyF flag set once, so the
// same time limits must hold with and without a target.
constexpr float kDt = 0.02f;

TEST(AIThrowTest, ThrowsComeOneToNineSecondsApartTargetOrNotAndTheSlotFreesTheFrameAfterTheThird) {
    struct Case {
        const char* name;
        bool bomb;
        bool enemy;
        bool inSight;
    };
    // Four of the eight combinations are enough for each weapon to meet both sides and both states
    // of the target once.
    const Case cases[] = {{"ally grenades, no target", false, false, false},
                          {"enemy grenades, target in sight", false, true, true},
                          {"ally bombs, target in sight", true, false, true},
                          {"enemy bombs, no target", true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        World world;
        LoadLayers();
        world.GetOrAddSystem<PhysicsSystem>();
        // A fixed seed makes the delays the same on every run, so a failure can be repeated.
        world.random().Seed(7);
        const char* tag = c.enemy ? names::kEnemy : names::kAlly;
        GameObject& car = MakeCar("Computer", tag, tag, {0.0f, 0.5f, 0.0f});
        CombatDriver& driver = c.enemy ? static_cast<CombatDriver&>(car.AddComponent<EnemyAI>())
                                       : static_cast<CombatDriver&>(car.AddComponent<AllyAI>());
        driver.SetEnabled(false);
        driver.enemyF = c.inSight;
        world.Step(kDt);
        Slot(car).funcPU = true;
        // Both weapons are handled through their common base, so the loop below needs no case of
        // its own for bombs.
        AIThrower& thrower = c.bomb
                                 ? static_cast<AIThrower&>(Body(car).AddComponent<GiantBombShooterAllyAI>())
                                 : static_cast<AIThrower&>(Body(car).AddComponent<GrenadeShooterAllyAI>());
        // Both templates carry one name, so the same search finds either weapon's throws.
        thrower.grenade = c.bomb ? BombTemplate<GiantBombExplosionAllyAI>("Thrown")
                                 : GrenadeTemplate<GrenadeExplosionAllyAI>("Thrown");
        thrower.ammo = ThrowPickUp::kAmmo;
        thrower.allyAI = &Body(car);
        // Bombs leave from the rear aim point, grenades from the front one. The reference is read
        // at each throw and needs the car to stay alive throughout.
        const Transform& aim = *car.transform().Find(c.bomb ? "MirinoRear" : "Mirino");
        thrower.cam = car.transform().Find(c.bomb ? "MirinoRear" : "Mirino");
        Ref<AIThrower> held = &thrower;
        const double granted = Time::time();
        std::vector<double> throws;
        int last = 3;
        // Three delays of at most 9 s make 27 s, well inside the limit of 40 s.
        while (held && Time::time() - granted < 40.0) {
            world.Step(kDt);
            // The Ref is tested first, since the item may have gone in this step. Frames without a
            // throw are skipped.
            if (!held || held->currentAmmo == last) continue;
            last = held->currentAmmo;
            throws.push_back(Time::time());
            const std::vector<GameObject*> made = Named("Thrown");
            ASSERT_FALSE(made.empty());
            // Earlier throws may still be in the scene, so the last entry of the list is taken as
            // the one just made.
            GameObject& newest = *made.back();
            // Checked in the frame of the throw itself, before the object has moved away from the
            // aim point.
            EXPECT_LT(glm::length(newest.transform().position() - aim.position()), 1e-3f);
            // The difference is taken component by component, so the rotation must be the identity
            // with its sign: the negated quaternion, though the same rotation, would give 2.
            EXPECT_LT(glm::length(newest.transform().rotation() - math::kIdentity), 1e-4f);
            if (last == 0) {
                EXPECT_TRUE(Slot(car).funcPU) << "the frame of the third throw still holds the slot";
                world.Step(kDt);
                EXPECT_FALSE(Slot(car).funcPU);
                EXPECT_FALSE(held);
            }
        }
        ASSERT_EQ(throws.size(), 3u);
        EXPECT_GE(throws.front() - granted, 1.0 - 1e-6);
        EXPECT_LE(throws.front() - granted, 9.0 + 3 * kDt);
        for (std::size_t i = 1; i < throws.size(); ++i) {
            EXPECT_GE(throws[i] - throws[i - 1], 1.0 - 1e-6);
            // The longest draw of 9 s plus two frames, 9.04 s in all.
            EXPECT_LE(throws[i] - throws[i - 1], 9.0 + 2 * kDt);
        }
        world.Clear();
    }
}

}  // namespace
