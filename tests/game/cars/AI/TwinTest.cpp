// What tells the two combat drivers apart: their stored fields, their sensor defaults, the cars
// they hunt at start-up and each step, and what the blue driver's start-up resets.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "match/ModeManagers.h"
#include "tests/support/AIRig.h"

namespace {

using namespace platform;
using namespace aitest;

std::vector<std::string> FieldNames(const TypeInfo& type) {
    std::vector<std::string> names;
    for (const FieldInfo& f : type.fields) names.push_back(f.name);
    return names;
}

// Works on its own copy, so the caller's list stays whole. The names that remain keep their order,
// which the comparison of declaration order depends on.
std::vector<std::string> Without(std::vector<std::string> names, const std::vector<std::string>& dropped) {
    std::erase_if(names, [&](const std::string& n) {
        return std::find(dropped.begin(), dropped.end(), n) != dropped.end();
    });
    return names;
}

TEST(TwinTest, TheBlueDriverHasNoPlayerFieldsAndDeclaresIsDeathMatchBeforeForzaG) {
    const std::vector<std::string> red = FieldNames(TypeOf<EnemyAI>());
    const std::vector<std::string> blue = FieldNames(TypeOf<AllyAI>());
    // A fatal check, because the next statement reads the first eight elements and would run past
    // the end of a shorter list.
    ASSERT_EQ(red.size(), 39u);
    const std::vector<std::string> head(red.begin(), red.begin() + 8);
    EXPECT_EQ(head, (std::vector<std::string>{"control", "RM", "player", "playerF", "player2", "playerF2",
                                              "listaNemici", "enemyF"}));
    // The expected list is derived from the red one, so a difference in name or order beyond the
    // four dropped fields and the swapped pair fails the test.
    std::vector<std::string> expectedBlue = Without(red, {"player", "playerF", "player2", "playerF2"});
    const auto forza = std::find(expectedBlue.begin(), expectedBlue.end(), "forzaG");
    std::iter_swap(forza, forza + 1);  // red: forzaG, isDeathMatch; blue: isDeathMatch, forzaG
    EXPECT_EQ(blue, expectedBlue);

    // Both are plain local objects, in no world and on no car, so the values read are those the
    // constructors leave.
    EnemyAI redDriver;
    AllyAI blueDriver;
    EXPECT_EQ(redDriver.collSensorLength, 4);
    EXPECT_EQ(blueDriver.collSensorLength, 3);
    EXPECT_EQ(redDriver.sensorAngle, 20);
    EXPECT_EQ(blueDriver.sensorAngle, 30);
}

class TwinCandidatesTest : public ::testing::Test {
protected:
    void SetUp() override { LoadLayers(); }
    // The one tag fills both tag arguments, where the player cars pass two different ones.
    GameObject& ComputerCar(const char* name, const char* tag, Vector3 at) {
        return PlayerStandIn<EnemyCarControl>(name, tag, tag, at);
    }
    // Keeps the list's own order. An entry whose car no longer exists becomes "(gone)", so it
    // shows up in a failed comparison and is not dereferenced.
    static std::vector<std::string> Names(const CombatDriver& d) {
        std::vector<std::string> names;
        for (const auto& car : d.listaNemici) names.push_back(car ? car->name() : "(gone)");
        return names;
    }
    World world;
};

TEST_F(TwinCandidatesTest, EachSideHuntsTheOtherAndTheRedSideAlsoThePlayers) {
    // Player two is created before player one, yet is expected after it. This shows that the
    // players' places in the list do not come from the order of creation.
    PlayerStandIn<P2_TevosCarController>("Car0_P2", names::kPlayer2, names::kPlayerIgnore2,
                                         {20.0f, 0.4f, 0.0f});
    ComputerCar("Ally0", names::kAlly, {-20.0f, 0.4f, 0.0f});
    PlayerStandIn<TevosCarController>("Car0", names::kPlayer, names::kPlayerIgnore, {0.0f, 0.4f, 20.0f});
    ComputerCar("Red", names::kEnemy, {0.0f, 0.4f, -20.0f});
    ComputerCar("Ally1", names::kAlly, {-20.0f, 0.4f, 20.0f}).SetActive(false);  // a knocked-out car

    EnemyAI& red = BareCar<EnemyAI>("Enemy0", {0.0f, 0.4f, 0.0f});
    AllyAI& blue = BareCar<AllyAI>("Ally2", {0.0f, 0.4f, -40.0f});
    // Active cars of the other side by their roots (never their bodies), in scene order, then player
    // one and player two.
    EXPECT_EQ(Names(red), (std::vector<std::string>{"Ally0", "Car0", "Car0_P2"}));
    // Enemy0 is listed because the red driver existed when the blue one was created. Ally2 is
    // missing from the red list above for the same reason.
    EXPECT_EQ(Names(blue), (std::vector<std::string>{"Red", "Enemy0"}));

    Steps(world, 1);  // the start runs the start-up again, now with the blue driver's car
    // The second start-up makes the list afresh: no name appears twice, and Ally2 stands among the
    // allies, ahead of the players, not at the end.
    EXPECT_EQ(Names(red), (std::vector<std::string>{"Ally0", "Ally2", "Car0", "Car0_P2"}));

    // Outside deathmatch, cars that show up later join the list; the list never shrinks.
    ComputerCar("Ally3", names::kAlly, {40.0f, 0.4f, 40.0f});
    Steps(world, 1);
    // A late car goes to the end, behind the players, unlike Ally2, which a start-up sorted in.
    EXPECT_EQ(Names(red), (std::vector<std::string>{"Ally0", "Ally2", "Car0", "Car0_P2", "Ally3"}));
    GameObject::Find("Ally0")->SetActive(false);
    Steps(world, 1);
    // Four names from the start plus Ally3 make 5, and the count stays 5 although Ally0 is now
    // inactive.
    EXPECT_EQ(red.listaNemici.size(), 5u);
}

TEST_F(TwinCandidatesTest, InDeathmatchTheListIsTheOneMadeAtStartUp) {
    GameObject& match = GameObject::Create(names::kRaceManager);
    match.SetTag(names::kRaceManagerTag);
    // The manager has to be in the scene before the driver is created, as isDeathMatch is read
    // straight after BareCar, with no step between.
    match.AddComponent<MP_RaceManager_DeathMatch>();
    ComputerCar("Ally0", names::kAlly, {-20.0f, 0.4f, 0.0f});
    EnemyAI& red = BareCar<EnemyAI>("Enemy0", {0.0f, 0.4f, 0.0f});
    EXPECT_TRUE(red.isDeathMatch);
    EXPECT_FALSE(red.RM);
    Steps(world, 1);  // past the start
    // Created only after the start has run. Any earlier, the start-up would have taken Ally1 into
    // the list and the test would prove nothing about later steps.
    ComputerCar("Ally1", names::kAlly, {20.0f, 0.4f, 0.0f});
    Steps(world, 2);
    EXPECT_EQ(Names(red), (std::vector<std::string>{"Ally0"}));
}

TEST_F(TwinCandidatesTest, OutsideDeathmatchTheDriverTakesTheSurvivalManager) {
    GameObject& match = GameObject::Create(names::kRaceManager);
    match.SetTag(names::kRaceManagerTag);
    RaceManager& manager = match.AddComponent<RaceManager>();
    EnemyAI& red = BareCar<EnemyAI>("Enemy0", {0.0f, 0.4f, 0.0f});
    EXPECT_FALSE(red.isDeathMatch);
    // Compares addresses, so the driver must hold this very component.
    EXPECT_EQ(red.RM.Get(), &manager);
}

TEST_F(TwinCandidatesTest, OnlyTheBlueStartUpDropsTheTargetAndStopsTheSpin) {
    struct Case {
        bool blue;
        bool keepsTarget;
    };
    for (const Case c : {Case{false, true}, Case{true, false}}) {
        // Each case gets its own world, so the blue driver does not meet the target and the car of
        // the red case.
        World caseWorld;
        GameObject& target = PlayerStandIn<EnemyCarControl>("Target", names::kPlayer, names::kPlayerIgnore,
                                                            {0.0f, 0.4f, 30.0f});
        CombatDriver* driver =
            c.blue ? static_cast<CombatDriver*>(&BareCar<AllyAI>("Driver", {0.0f, 0.4f, 0.0f}))
                   : &BareCar<EnemyAI>("Driver", {0.0f, 0.4f, 0.0f});
        // Target and spin are set after BareCar, which has already run the start-up once, so that
        // the direct Start call below is what clears or keeps them.
        driver->nemico = &target;
        ConstantForce& force = Force(*driver);
        force.SetEnabled(true);
        force.relativeTorque = {0.0f, 5000.0f, 0.0f};
        driver->Start();  // the start-up alone, without the enable handler
        EXPECT_EQ(static_cast<bool>(driver->nemico), c.keepsTarget) << c.blue;
        EXPECT_EQ(force.enabled(), c.keepsTarget) << c.blue;
        EXPECT_EQ(force.relativeTorque == Vector3(0.0f), !c.keepsTarget) << c.blue;
    }
}

}  // namespace
