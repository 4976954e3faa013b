// The health pick-up: who is healed in which mode, the heal sound, the model hidden, every car
// within the 1.2 s healed, and the pick-up gone 1.2 s after its first take.
#include <gtest/gtest.h>

#include "match/ModeManagers.h"
#include "tests/game/combat/PowerUp/PowerUpRig.h"

namespace {

using namespace platform;
using namespace combattest;
using namespace poweruptest;

enum class Car { PlayerOne, PlayerTwo, Enemy, Ally };
enum class Mode { None, Survival, TwoPlayerSurvival, DeathMatch };

// The manager's type is a template argument fixed at compile time, so a mode chosen at run time
// has to be mapped through this switch. Mode::None makes a match with no manager.
void MakeMode(Mode mode) {
    switch (mode) {
        case Mode::None:
            MakeMatch<void>();
            break;
        case Mode::Survival:
            MakeMatch<RaceManager>();
            break;
        case Mode::TwoPlayerSurvival:
            MakeMatch<MP_RaceManager>();
            break;
        case Mode::DeathMatch:
            MakeMatch<RaceManager_DeathMatch>();
            break;
    }
}

GameObject& MakeCarOf(Car kind, Vector3 at) {
    switch (kind) {
        case Car::PlayerOne:
            return MakePlayerCar(false, at);
        case Car::PlayerTwo:
            return MakePlayerCar(true, at);
        case Car::Enemy:
            return EnemyCar("Enemy0", at);
        case Car::Ally:
            return AllyCar("Ally0", at);
    }
    // The switch covers the four enumerators, so only a value cast from outside them gets here.
    // The throw also leaves no path that ends without a reference to return.
    throw std::logic_error("car kind");
}

/// A car's health as a fraction of its maximum.
float HealthOf(GameObject& car) {
    // The cast comes before the division, so the result is a fraction: 40 of 100 gives 0.4.
    if (auto* enemy = car.GetComponent<EnemyHealth>())
        return static_cast<float>(enemy->currentHealth) / enemy->maxHealth;
    if (auto* ally = car.GetComponent<AllyHealth>())
        return static_cast<float>(ally->currentHealth) / ally->maxHealth;
    Stats& value = PlayerValue(car);
    return value.CurrentVal() / value.MaxVal();
}
void SetHealth(GameObject& car, int percent) {
    if (auto* computer = car.GetComponent<ComputerCarHealth>()) {
        // Multiplying by percent before dividing matters, as percent / 100 alone is an integer
        // division: 40 / 100 would be 0 and leave the car with no health.
        computer->currentHealth = computer->maxHealth * percent / 100;
        return;
    }
    Stats& value = PlayerValue(car);
    value.SetCurrentVal(value.MaxVal() * static_cast<float>(percent) / 100.0f);
}

class HealtBoostTest : public PowerUpTest {};

TEST_F(HealtBoostTest, WhoIsHealedInWhichMode) {
    struct Case {
        const char* name;
        Car car;
        int health;
        Mode mode;
        bool healed;
    };
    // Players are healed whenever they are below full. Computer cars below full are healed in
    // two-player survival, in deathmatch and with no manager, but not in one-player survival.
    const Case cases[] = {
        {"a player at full health passes", Car::PlayerOne, 100, Mode::Survival, false},
        {"player one at 40", Car::PlayerOne, 40, Mode::Survival, true},
        {"player two at 40", Car::PlayerTwo, 40, Mode::TwoPlayerSurvival, true},
        {"a red car in two-player survival", Car::Enemy, 50, Mode::TwoPlayerSurvival, true},
        {"a blue car in two-player survival", Car::Ally, 50, Mode::TwoPlayerSurvival, true},
        {"a red car in one-player survival", Car::Enemy, 50, Mode::Survival, false},
        {"a blue car in one-player survival", Car::Ally, 50, Mode::Survival, false},
        {"a red car in deathmatch", Car::Enemy, 30, Mode::DeathMatch, true},
        {"a blue car with no manager", Car::Ally, 30, Mode::None, true},
        {"a red car at full health in deathmatch", Car::Enemy, 100, Mode::DeathMatch, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built inside the loop, so a row's cars, manager and half-spent pick-up end with the row
        // and cannot reach the next one.
        World world;
        LoadLayers();
        world.GetOrAddSystem<PhysicsSystem>();
        MakeHud(names::kUI);
        MakeHud(names::kUIP2);
        MakeMode(c.mode);
        HealtBoost& boost = MakeHealthPickUp();
        GameObject& car = MakeCarOf(c.car, kAway);
        // The car spends its first step at kAway, clear of the pick-up, so the health set next is
        // written after whatever its components do on that step.
        world.Step(kDt);
        SetHealth(car, c.health);
        const bool player = c.car == Car::PlayerOne || c.car == Car::PlayerTwo;
        auto* source = boost.GetComponent<AudioSource>();
        car.transform().SetPosition(kPickUpAt);
        world.Step(kDt);
        // In the two rows at full health both branches expect 1.0, so there only the model, the
        // shadow, the sound and the removal tell a pass from a take.
        EXPECT_FLOAT_EQ(HealthOf(car), c.healed ? 1.0f : static_cast<float>(c.health) / 100.0f);
        EXPECT_EQ(boost.mesh->enabled(), !c.healed) << "the model";
        EXPECT_EQ(boost.shadow->enabled(), !c.healed) << "the shadow";
        EXPECT_EQ(source->oneShotCount(), c.healed && player ? 1 : 0) << "the heal sound, for players only";
        for (int i = 0; i < 61; ++i) world.Step(kDt);  // 1.2 s and a frame
        EXPECT_EQ(Named("PU_Health").empty(), c.healed) << "gone 1.2 s after a take, else still waiting";
    }
}

TEST_F(HealtBoostTest, EveryCarWithinTheFirstTakesSecondsIsHealedAndThePickUpGoesOnTheFirstsClock) {
    MakeMatch<RaceManager_DeathMatch>();
    MakeHealthPickUp();
    GameObject& player = MakePlayerCar(false, {-30.0f, 0.5f, 0.0f});
    GameObject& enemy = EnemyCar("Enemy0", {30.0f, 0.5f, 0.0f});
    Frames(1);
    SetHealth(player, 40);
    SetHealth(enemy, 20);
    DriveIn(player);
    EXPECT_FLOAT_EQ(HealthOf(player), 1.0f);
    // The player leaves before the enemy arrives, and to the opposite side, so the second heal is
    // the enemy's own contact.
    player.transform().SetPosition({-30.0f, 0.5f, 0.0f});
    Frames(30);  // 0.6 s later the pick-up, hidden, still heals
    ASSERT_FALSE(Named("PU_Health").empty());
    DriveIn(enemy);
    EXPECT_FLOAT_EQ(HealthOf(enemy), 1.0f);
    enemy.transform().SetPosition({30.0f, 0.5f, 0.0f});
    Frames(28);
    EXPECT_FALSE(Named("PU_Health").empty());
    Frames(2);  // 1.2 s after the first take, not after the second
    EXPECT_TRUE(Named("PU_Health").empty());
}

TEST_F(HealtBoostTest, TheHealSoundIsTheFirstHealthPickUpsAndPlaysOnTheOneTaken) {
    MakeMatch<void>();
    // The order of creation counts: this one is made first and placed 60 m along z, out of the
    // car's way, so that only its sound takes part.
    HealtBoost& first = MakeHealthPickUp({0.0f, 0.5f, 60.0f}, "PU_Health_First");
    HealtBoost& taken = MakeHealthPickUp(kPickUpAt, "PU_Health_Taken");
    // Read before the take, so the later comparison is with the clip this pick-up began with.
    const AudioClipRef firstSound = first.audio1;
    GameObject& car = MakePlayerCar(false, kAway);
    Frames(1);
    SetHealth(car, 50);
    DriveIn(car);
    EXPECT_EQ(taken.audio1, firstSound);
    // The clip is borrowed but the source is not: the one-shot is counted on the pick-up that was
    // taken, and the other's source stays at 0.
    EXPECT_EQ(taken.GetComponent<AudioSource>()->oneShotCount(), 1);
    EXPECT_EQ(first.GetComponent<AudioSource>()->oneShotCount(), 0);
}

}  // namespace
