// The two-player deathmatch's differences from the one-player match: two players on blue, the
// allies' frag, player two's own knock-outs and counters, and a result that is player one's alone.
#include "cars/Driving/P2_TevosCarController.h"
#include "cars/EnemyScript/AllyHealth.h"
#include "cars/EnemyScript/EnemyHealth.h"
#include "cars/Nitro/NitroSystemP2.h"
#include "tests/support/DeathMatchRig.h"

namespace deathmatchtest {
namespace {

using namespace platform;

using MP = MP_RaceManager_DeathMatch;

// Longest wait, in seconds, that these tests allow for a knocked-out car to be taken out and
// brought back.
constexpr float kOneCheck = 0.3f;

// Blue's size counts the players: 6 less the two of them leaves four allies. The layout gives blue
// five start points, more than the allies need, so here the team size sets the number and not the
// room on the field. The few-start-points test further down covers the opposite case.
TEST_F(DeathMatchTest, TwoPlayerTeamsAtTheDefaultSizesAreBothPlayersAndFourAlliesAgainstSix) {
    SaveSystem::SavePlayer(Profile(100, 1000.0f, 10));
    Layout layout;
    layout.blueStarts = 5;
    layout.redStarts = 6;
    BuildTwoPlayers(layout, R"({"blueTeamPlayers": 6, "redTeamPlayers": 6})");
    EXPECT_EQ(Cars(names::kAlly).size(), 4u);
    EXPECT_EQ(Cars(names::kEnemy).size(), 6u);
    for (GameObject* a : Cars(names::kAlly)) EXPECT_FLOAT_EQ(a->GetComponent<AllyHealth>()->frag, 1.5f);
    for (GameObject* e : Cars(names::kEnemy)) EXPECT_FLOAT_EQ(e->GetComponent<EnemyHealth>()->frag, 2.5f);
    EXPECT_EQ(manager<MP>().player2.Get(), car2.Get());
}

TEST_F(DeathMatchTest, PlayerTwoIsReadiedAtItsStartWithItsRotationKept) {
    BuildTwoPlayers();
    EXPECT_NEAR(car2->transform().position().x, kPlayerSpawnP2.x, 0.05f);
    EXPECT_NEAR(car2->transform().position().z, kPlayerSpawnP2.z, 0.05f);
    EXPECT_NEAR(car2->transform().forward().x, -1.0f, 0.01f);
    EXPECT_TRUE(car2->GetComponent<P2_TevosCarController>()->enabled());
    EXPECT_TRUE(health2().enabled());
    // Both rear wheels carry their own nitro component, and each must be running on an active
    // object, not merely be enabled.
    for (const char* wheel : {"Wheel Collider/RL", "Wheel Collider/RR"})
        EXPECT_TRUE(
            car2->transform().Find(wheel)->gameObject().GetComponent<NitroSystemP2>()->isActiveAndEnabled());
}

TEST_F(DeathMatchTest, PlayerTwosKnockOutCountsItsDeathScoresForRedAndReturnsItAtFullHealth) {
    BuildTwoPlayers();
    // A kill count other than zero, set in advance, shows at the end that player two's HUD reads
    // its own field: "2" there can come from nowhere else.
    health2().kill = 2;
    health2().healthP2.SetCurrentVal(0.0f);
    world.Step(kDt);
    // Without this check the wait below would end at once for a car that was never taken out, and
    // the test would prove nothing about the return.
    ASSERT_FALSE(car2->activeSelf());
    EXPECT_TRUE(car->activeSelf()) << "player one plays on";
    ASSERT_TRUE(StepUntil([&] { return car2->activeSelf(); }, kOneCheck));
    EXPECT_EQ(health2().dead, 1);
    EXPECT_EQ(health().dead, 0);
    EXPECT_EQ(manager<MP>().redTeamPoints, 1);
    EXPECT_EQ(CountNamed("CarExplosion"), 1);
    EXPECT_EQ(CountNamed("CarWreck"), 1);
    EXPECT_EQ(RespawnPointOf(*car2), 1);
    EXPECT_FLOAT_EQ(health2().healthP2.currentVal, 100.0f);
    // The HUD texts are read one step after the return, which gives them a frame to take up the
    // new counts.
    world.Step(kDt);
    EXPECT_EQ(hudText("Mask/RoundCounter", names::kUIP2), "1");
    EXPECT_EQ(hudText("EnemyCountBackground/enemyCount", names::kUIP2), "2");
    EXPECT_EQ(hudText("Mask/RoundCounter"), "0") << "player one's own counter";
}

// Both cars go out in the same step, so the two returns compete for a place. Points 1 and 2 show
// that the second return moves on to the next point instead of putting one car on top of the
// other. Red scores once for each car, hence 2.
TEST_F(DeathMatchTest, BothPlayersKnockedOutTogetherTakeConsecutivePoints) {
    BuildTwoPlayers();
    health().health.SetCurrentVal(0.0f);
    health2().healthP2.SetCurrentVal(0.0f);
    Seconds(kOneCheck);
    ASSERT_TRUE(car->activeSelf() && car2->activeSelf());
    EXPECT_EQ(RespawnPointOf(*car), 1);
    EXPECT_EQ(RespawnPointOf(*car2), 2);
    EXPECT_EQ(manager<MP>().redTeamPoints, 2);
}

TEST_F(DeathMatchTest, BothCarsUpsideDownAtTheTwentySecondCheckCountAsDeaths) {
    // A match time of 600 keeps the match from ending during the twenty seconds this test needs.
    BuildTwoPlayers({}, R"({"timerFinePartita": 600})");
    Seconds(5.0f);
    for (GameObject* c : {car.Get(), car2.Get()}) {
        // A kinematic body is not moved by forces, so neither car can fall or roll back onto its
        // wheels before the check comes.
        c->GetComponent<Rigidbody>()->isKinematic = true;
        c->transform().SetRotation(math::Euler(0.0f, 0.0f, 180.0f));
    }
    // 5.0 and 15.3 seconds make 20.3: just past the twenty-second check, with 0.3 seconds left for
    // both cars to be brought back before the last line asks for them.
    Seconds(15.3f);
    EXPECT_EQ(health().dead, 1);
    EXPECT_EQ(health2().dead, 1);
    EXPECT_EQ(manager<MP>().redTeamPoints, 2);
    EXPECT_TRUE(car->activeSelf() && car2->activeSelf());
}

TEST_F(DeathMatchTest, OnlyPlayerOneCountsTimeAlive) {
    BuildTwoPlayers();
    car->GetComponent<TevosCarController>()->SetEnabled(false);  // out, and kept out
    health().health.SetCurrentVal(0.0f);
    world.Step(kDt);
    // Read after the step that takes player one out, so the second that follows is measured with
    // only player two on the field. An equal value at the end means that player two's car adds
    // nothing.
    const float before = manager<MP>().timer;
    Seconds(1.0f);
    EXPECT_TRUE(car2->activeSelf());
    EXPECT_FLOAT_EQ(manager<MP>().timer, before);
}

// Player two's numbers for one run of the result test; the name becomes the last part of the
// test's name.
struct PlayerTwoNumbers {
    const char* name;
    int kills, deaths;
};

class TwoPlayerResultTest : public DeathMatchTest, public ::testing::WithParamInterface<PlayerTwoNumbers> {};

TEST_P(TwoPlayerResultTest, PlayerTwosKillsAndDeathsChangeNeitherTheResultNorTheSave) {
    SaveSystem::SavePlayer(Profile(100, 1000.0f, 10));
    BuildTwoPlayers();
    // Player one out with its controller off, so its numbers stay as set.
    car->GetComponent<TevosCarController>()->SetEnabled(false);
    health().health.SetCurrentVal(0.0f);
    world.Step(kDt);
    // Written after the knock-out step, so that whatever that step counted is replaced by the
    // numbers the result is worked out from.
    health().kill = 3;
    health().dead = 2;
    health2().kill = GetParam().kills;
    health2().dead = GetParam().deaths;
    MP& m = manager<MP>();
    m.timer = 300.9f;
    m.blueTeamPoints = 7;
    m.redTeamPoints = 4;
    // Running the match time down to zero brings on the normal end; the manager gets up to 1.1
    // seconds to notice it.
    m.timerFinePartita = 0.0f;
    ASSERT_TRUE(StepUntil([&] { return m.gameOverStarted; }, 1.1f));
    world.Step(kDt);
    // The text is the same for all three cases, and so is the save: 100 + 100 credits make 200,
    // 1000 + 96 ELO make 1096, and the games to rank go from 10 to 9.
    EXPECT_EQ(hudText("GameOver/GameOverText"),
              "Your Team won the game!\n You earned 100 Credits\n You gained 96 ELO points");
    EXPECT_FALSE(car) << "both cars are removed";
    EXPECT_FALSE(car2);
    ASSERT_TRUE(RunToMenuLoad());
    const std::optional<DataSave> saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Money, 200);
    EXPECT_FLOAT_EQ(saved->ELO, 1096.0f);
    EXPECT_EQ(saved->GameToRank, 9);
}

// The cases lie on different sides of player one's 3 kills and 2 deaths: nothing at all, more
// kills with fewer deaths, and far more deaths. A result that added in or took over player two's
// numbers would have to hold for each of them.
INSTANTIATE_TEST_SUITE_P(Cases, TwoPlayerResultTest,
                         ::testing::Values(PlayerTwoNumbers{"None", 0, 0}, PlayerTwoNumbers{"Many", 9, 1},
                                           PlayerTwoNumbers{"Deaths", 0, 12}),
                         [](const auto& info) { return std::string(info.param.name); });

// Leaving costs 200 ELO, so the saved 1000 becomes 800, while the money stays at 100.
TEST_F(DeathMatchTest, TheTwoPlayerExitMakesPlayerOneADeserter) {
    SaveSystem::SavePlayer(Profile(100, 1000.0f, 10));
    BuildTwoPlayers();
    manager<MP>().exitToGarage();
    world.Step(kDt);
    EXPECT_TRUE(manager<MP>().isDisertore);
    EXPECT_EQ(hudText("GameOver/GameOverText"),
              "You left your team!\n You earned 0 Credits\n You lost 200 ELO points");
    ASSERT_TRUE(RunToMenuLoad());
    EXPECT_FLOAT_EQ(Saved()->ELO, 800.0f);
    EXPECT_EQ(Saved()->Money, 100);
}

// Two shortages in one match. With no saved record the ELO starts from 1000, and with three start
// points only three of the four allies due are placed. The match must still reach its end and load
// the menu, and must not create a save file on the way.
TEST_F(DeathMatchTest, TwoPlayerMendsHoldWithoutARecordAndWithFewBlueStartPoints) {
    Layout layout;
    layout.blueStarts = 3;
    BuildTwoPlayers(layout, R"({"blueTeamPlayers": 6})");
    EXPECT_FLOAT_EQ(manager<MP>().playerELO, 1000.0f);
    EXPECT_EQ(Cars(names::kAlly).size(), 3u) << "four allies due, three start points";
    manager<MP>().blueTeamPoints = 1;
    manager<MP>().timerFinePartita = 0.0f;
    ASSERT_TRUE(StepUntil([&] { return manager<MP>().gameOverStarted; }, 1.1f));
    ASSERT_TRUE(RunToMenuLoad());
    EXPECT_FALSE(std::filesystem::exists(SaveSystem::PlayerPath()));
}

TEST_F(DeathMatchTest, WithoutPlayerTwoTheTwoPlayerMatchRunsForPlayerOne) {
    BuildWith("MP_RaceManager_DeathMatch", {}, ManagerFields({}, R"({"blueTeamPlayers": 3})"), "", {});
    EXPECT_TRUE(manager<MP>().matchRunning());
    health().health.SetCurrentVal(0.0f);
    // The wait stops at the step where the death is counted, and the car must be active by then:
    // the count does not run ahead of the return.
    ASSERT_TRUE(StepUntil([&] { return health().dead == 1; }, 0.5f));
    EXPECT_TRUE(car->activeSelf());
}

}  // namespace
}  // namespace deathmatchtest
