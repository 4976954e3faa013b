// The end of a deathmatch: the end test, the result for each outcome with its credits and rating
// change, the save, the deserter, and a save that is missing or cannot be read.
#include <cmath>

#include "cars/EnemyScript/EnemyHealth.h"
#include "tests/support/DeathMatchRig.h"

namespace deathmatchtest {
namespace {

using namespace platform;

/// The banners of "GameOver" that are shown.
std::vector<std::string> Banners(const DeathMatchTest&, GameObject& gameOver) {
    // Reads each banner's own switch, not whether it shows in the hierarchy, and returns the names
    // in the order tested here, so a caller can compare with a list of one to prove that exactly
    // one is on.
    std::vector<std::string> shown;
    for (const char* b : {"Defeat", "Victory", "Draw", "GameOver"}) {
        if (gameOver.transform().Find(b)->gameObject().activeSelf()) shown.emplace_back(b);
    }
    return shown;
}

// The end test runs once a second, so a score reached at 0.5 s is not noticed at 0.9 s but is at
// 1.1 s, after the test at 1 s.
TEST_F(DeathMatchTest, AWinningScoreEndsTheMatchAtTheNextOneSecondCheck) {
    Build({}, R"({"winPoints": 5})");
    Seconds(0.5f);
    manager().redTeamPoints = 5;
    Seconds(0.4f);
    EXPECT_FALSE(manager().gameOverStarted);
    Seconds(0.2f);
    EXPECT_TRUE(manager().gameOverStarted);
    EXPECT_FALSE(car) << "the player's car is removed at the end";
    EXPECT_TRUE(Cars(names::kEnemy).empty());
    EXPECT_TRUE(Cars(names::kAlly).empty());
    for (const char* check : RaceManager_DeathMatch::kChecks)
        EXPECT_FALSE(manager().IsInvoking(check)) << check;
}

// From 1.5 s the clock stands near -0.3 after 1.8 s. Both parts round down, so minutes and seconds
// are each -1 and the label reads -01:-01 until the test at 2 s ends the match.
TEST_F(DeathMatchTest, TheClockRunsOnHiddenAfterTheEnd) {
    Build({}, R"({"timerFinePartita": 1.5})");  // end tests at 0, 1 and 2 s
    Seconds(1.8f);
    EXPECT_EQ(hudText("DetahMatchPanel/Timer"), "-01:-01") << "past 0 until the next end test";
    EXPECT_FALSE(manager().gameOverStarted);
    Seconds(0.3f);
    EXPECT_TRUE(manager().gameOverStarted);
    EXPECT_FALSE(hud("DetahMatchPanel/Timer").activeSelf());
    const float clock = manager().timerFinePartita;
    Seconds(1.0f);
    EXPECT_LT(manager().timerFinePartita, clock - 0.9f);
}

struct Outcome {
    const char* name;
    int blue, red;
    bool deserter;
    const char* banner;
    const char* text;
    float savedRating;
    int savedMoney;
};

class DeathMatchOutcomeTest : public DeathMatchTest, public ::testing::WithParamInterface<Outcome> {};

// Follows one ending from its trigger through the result screen and the save to the menu load. The
// result text has to be read first, since the panel is off again once the menu load has begun.
TEST_P(DeathMatchOutcomeTest, ShowsItsResultAndKeepsCreditsRatingAndOnePlacementGame) {
    const Outcome& c = GetParam();
    SaveSystem::SavePlayer(Profile(100, 1000.0f, 10));
    Build();
    manager().blueTeamPoints = c.blue;
    manager().redTeamPoints = c.red;
    // Leaving is its own trigger and overrules the score: the deserter leads 3 to 1 and still gets
    // the defeat banner. The other cases run the clock down to 0 and let the end test compare the
    // points.
    if (c.deserter) {
        manager().exitToGarage();
    } else {
        manager().timerFinePartita = 0.0f;
    }
    ASSERT_TRUE(StepUntil([&] { return manager().gameOverStarted; }, 1.1f));
    world.Step(kDt);
    GameObject& gameOver = hud("GameOver");
    EXPECT_TRUE(gameOver.activeSelf());
    EXPECT_TRUE(hud("GameOver/GameOverText").activeInHierarchy());
    EXPECT_EQ(hudText("GameOver/GameOverText"), c.text);
    EXPECT_EQ(Banners(*this, gameOver), std::vector<std::string>{c.banner});
    EXPECT_EQ(manager().isDisertore, c.deserter);

    Seconds(4.5f);
    EXPECT_FALSE(loadingPanel().loading()) << "the result stays 5 s";
    ASSERT_TRUE(RunToMenuLoad());
    EXPECT_FALSE(gameOver.activeSelf());
    EXPECT_TRUE(hud("LoadingMenu").activeSelf());
    const std::optional<DataSave> saved = Saved();
    ASSERT_TRUE(saved);
    EXPECT_FLOAT_EQ(saved->ELO, c.savedRating);
    EXPECT_EQ(saved->Money, c.savedMoney);
    // Ten placement games were left in the save; every ending uses up one, desertion included.
    EXPECT_EQ(saved->GameToRank, 9);
}

INSTANTIATE_TEST_SUITE_P(
    AtRating1000, DeathMatchOutcomeTest,
    ::testing::Values(
        Outcome{"Won", 3, 1, false, "Victory",
                "Your Team won the game!\n You earned 10 Credits\n You gained 96 ELO points", 1096.0f, 110},
        Outcome{"Lost", 1, 3, false, "Defeat",
                "Your Team lost the game!\n You earned 10 Credits\n You lost 84 ELO points", 916.0f, 110},
        Outcome{"Draw", 2, 2, false, "Draw",
                "The game ended in a draw!\n You earned 10 Credits\n You gained 0 ELO points", 1000.0f, 110},
        Outcome{"Deserter", 3, 1, true, "Defeat",
                "You left your team!\n You earned 0 Credits\n You lost 200 ELO points", 800.0f, 100}),
    [](const auto& info) { return std::string(info.param.name); });

// Works through 10 + 302 * 3 / 10: 906 / 10 is 90 in whole numbers, so 100 credits are shown and
// the saved 100 become 200.
TEST_F(DeathMatchTest, CreditsComeFromKillsDeathsAndTimeAlive) {
    SaveSystem::SavePlayer(Profile(100, 1000.0f, 10));
    Build();
    // Out of play with its controller off, so time alive and deaths stay as set.
    car->GetComponent<TevosCarController>()->SetEnabled(false);
    health().health.SetCurrentVal(0.0f);
    world.Step(kDt);
    health().kill = 3;
    health().dead = 2;
    manager().timer = 300.9f;
    manager().blueTeamPoints = 1;
    manager().timerFinePartita = 0.0f;
    ASSERT_TRUE(StepUntil([&] { return manager().gameOverStarted; }, 1.1f));
    world.Step(kDt);
    EXPECT_EQ(hudText("GameOver/GameOverText"),
              "Your Team won the game!\n You earned 100 Credits\n You gained 96 ELO points");
    ASSERT_TRUE(RunToMenuLoad());
    EXPECT_EQ(Saved()->Money, 200);
}

// The divisor depends on the outcome. With 3 kills the whole-number results are 10 + 90 for a win,
// 10 + 64 for a defeat and 10 + 75 for a draw. Without kills the base of 10 remains, and a
// deserter gets nothing, not even the base.
TEST(DeathMatchResultTest, EachOutcomeDividesItsCreditsItsOwnWay) {
    using M = RaceManager_DeathMatch;
    const struct {
        M::Outcome outcome;
        int kills;
        int credits;
    } cases[] = {
        {M::Outcome::Won, 3, 10 + 302 * 3 / 10},
        {M::Outcome::Lost, 3, 10 + 302 * 3 / 14},
        {M::Outcome::Draw, 3, 10 + 302 * 3 / 12},
        {M::Outcome::Won, 0, 10},
        {M::Outcome::Deserter, 3, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(M::ResultOf(c.outcome, 2.5f, c.kills, 2, 300, 10).credits, c.credits)
            << static_cast<int>(c.outcome) << " " << c.kills;
    }
}

// A plain conversion from float to int is undefined in C++ for NaN and for values outside the int
// range, so these cases need a defined result. Ordinary figures are cut towards zero: 96.67 gives
// 96.
TEST(DeathMatchResultTest, TheRatingFigureIsTruncatedWithNaNAsZeroAndHugeValuesAtTheBounds) {
    using M = RaceManager_DeathMatch;
    EXPECT_EQ(M::RatingFigure(96.67f), 96);
    EXPECT_EQ(M::RatingFigure(-84.0f), -84);
    EXPECT_EQ(M::RatingFigure(std::nanf("")), 0);
    EXPECT_EQ(M::RatingFigure(1e30f), INT_MAX);
    EXPECT_EQ(M::RatingFigure(-1e30f), INT_MIN);
    EXPECT_EQ(M::ResultOf(M::Outcome::Won, std::nanf(""), 0, 0, 0, 10).text,
              "Your Team won the game!\n You earned 10 Credits\n You gained 0 ELO points");
    // The loss sits at INT_MIN, and the text shows it without its sign: 2147483648 is one more
    // than an int can hold, so the sign has to be dropped in a wider type.
    EXPECT_EQ(M::ResultOf(M::Outcome::Lost, 1e30f, 0, 0, 0, 10).text,
              "Your Team lost the game!\n You earned 10 Credits\n You lost 2147483648 ELO points");
}

// The first ending stands: a late exit leaves the flag, the text, the rating gain and the count of
// one placement game alone. A desertion in its place would save 800 instead of 1096.
TEST_F(DeathMatchTest, ExitAfterTheEndChangesNothing) {
    SaveSystem::SavePlayer(Profile(100, 1000.0f, 10));
    Build();
    manager().blueTeamPoints = 1;
    manager().timerFinePartita = 0.0f;
    ASSERT_TRUE(StepUntil([&] { return manager().gameOverStarted; }, 1.1f));
    world.Step(kDt);
    const std::string shown = hudText("GameOver/GameOverText");
    manager().exitToGarage();
    world.Step(kDt);
    EXPECT_FALSE(manager().isDisertore);
    EXPECT_EQ(hudText("GameOver/GameOverText"), shown);
    ASSERT_TRUE(RunToMenuLoad());
    EXPECT_FLOAT_EQ(Saved()->ELO, 1096.0f);
    EXPECT_EQ(Saved()->GameToRank, 9);
}

class DeathMatchNoRecordTest : public DeathMatchTest, public ::testing::WithParamInterface<bool> {};

// With no usable record the rating counts as 1000, so the player sees the same 96 points as in the
// win above; nothing is saved.
TEST_P(DeathMatchNoRecordTest, WithoutAReadableSaveTheResultShowsAndTheMenuLoadsWithNothingWritten) {
    const bool damaged = GetParam();
    if (damaged) WriteGarbage(SaveSystem::PlayerPath());
    Build();
    manager().blueTeamPoints = 1;
    manager().timerFinePartita = 0.0f;
    ASSERT_TRUE(StepUntil([&] { return manager().gameOverStarted; }, 1.1f));
    world.Step(kDt);
    EXPECT_EQ(hudText("GameOver/GameOverText"),
              "Your Team won the game!\n You earned 10 Credits\n You gained 96 ELO points");
    ASSERT_TRUE(RunToMenuLoad());
    EXPECT_FALSE(hud("GameOver").activeSelf());
    if (damaged) {
        EXPECT_EQ(ReadFile(SaveSystem::PlayerPath()), "not a save");
    } else {
        EXPECT_FALSE(std::filesystem::exists(SaveSystem::PlayerPath()));
    }
}

INSTANTIATE_TEST_SUITE_P(MissingOrDamaged, DeathMatchNoRecordTest, ::testing::Bool(),
                         [](const auto& info) { return std::string(info.param ? "Damaged" : "Missing"); });

// No red cars means no enemy frag to rate against, so it is 0 and the win brings 13 points where
// the usual red team brings 96.
TEST_F(DeathMatchTest, ARedListWithoutCarsRatesTheEndFromAFragOfZero) {
    SaveSystem::SavePlayer(Profile(100, 1000.0f, 10));
    Layout layout;
    layout.red = {};
    Build(layout);
    manager().blueTeamPoints = 1;
    manager().timerFinePartita = 0.0f;
    ASSERT_TRUE(StepUntil([&] { return manager().gameOverStarted; }, 1.1f));
    world.Step(kDt);
    EXPECT_FLOAT_EQ(manager().enemyFrag, 0.0f);
    EXPECT_EQ(hudText("GameOver/GameOverText"),
              "Your Team won the game!\n You earned 10 Credits\n You gained 13 ELO points");
}

}  // namespace
}  // namespace deathmatchtest
