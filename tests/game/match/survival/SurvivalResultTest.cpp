// The end of a survival match: the result text, the credits written into the player save, the
// score post to the loopback web service (which must arrive although the menu replaces the match
// scene in the same moment), and the paths without a readable player save.
#include "tests/support/SurvivalRig.h"

namespace {

using namespace platform;
using namespace survivaltest;

using SurvivalResultTest = SurvivalTest;

// The clock is cut to whole seconds, 12.9 to 12, and the credits are 10 at the start plus 12 / 4 =
// 3, so 13. Round 1 was not cleared and adds nothing.
TEST_F(SurvivalResultTest, DeathInRoundOneAfterTwelvePointNineSecondsShowsTheResultAndStopsTheClock) {
    Build(R"({"debugCountdown": false})");
    ASSERT_TRUE(StepUntil([this] { return manager().timer >= 12.9f; }, 20.0f));
    ASSERT_EQ(CountNamed(kEnemyName), 1);
    health().health.SetCurrentVal(0.0f);
    world.Step(kDt);
    RaceManager& m = manager();
    EXPECT_TRUE(m.gameOverStarted);
    EXPECT_TRUE(hud("GameOver").activeSelf());
    EXPECT_TRUE(hud("GameOver/GameOverText").activeSelf());
    EXPECT_TRUE(hud("GameOver/GameOver").activeSelf());
    EXPECT_TRUE(hudText("GameOver/GameOverText").enabled());
    EXPECT_EQ(hudText("GameOver/GameOverText").text,
              "YOU SURVIVED 0 ROUNDS AND 0' & 12''\n YOU EARNED 13 CREDITS");
    // The result appears in the step of the death, while the removal of the cars shows one step
    // later.
    world.Step(kDt);
    EXPECT_FALSE(car.IsSet()) << "the dead car is removed";
    EXPECT_EQ(CountNamed(kEnemyName), 0) << "so are the enemies";
    // A copy, as the reference would follow the clock. The comparison is exact because nothing may
    // be added any more.
    const float stopped = m.timer;
    Seconds(2.0f);
    EXPECT_EQ(m.timer, stopped) << "a dead car stops the clock";
}

// 10 at the start, 10 + 20 + 30 for the three rounds and 130 / 4 = 32 for the time make 102.
TEST_F(SurvivalResultTest, ThreeClearedRoundsAndDeathAtOneThirtyPayAndPostTheResult) {
    StartService();
    SaveSystem::SavePlayer(Profile(100, true, "racer1"));
    Build(R"({"debugCountdown": false})");
    ASSERT_TRUE(StepUntil(
        [this] {
            RaceManager& m = manager();
            // Rounds 1 to 3 are cleared as soon as they are fought; the enemies of round 4 are
            // left alone, so the match stays there until the death.
            if (m.round <= 3 && m.spawn == RaceManager::Round) DestroyEnemies();
            return m.timer >= 130.7f;
        },
        140.0f));
    ASSERT_EQ(manager().round, 4);
    health().health.SetCurrentVal(0.0f);
    world.Step(kDt);
    EXPECT_EQ(hudText("GameOver/GameOverText").text,
              "YOU SURVIVED 3 ROUNDS AND 2' & 10''\n YOU EARNED 102 CREDITS");
    EXPECT_EQ(manager().CurrentMoney, 102);
    // Just short of the point where the result gives way to the menu. Payment and post belong to
    // that later moment.
    Seconds(4.9f);
    EXPECT_EQ(SaveSystem::LoadPlayer()->Money, 100) << "nothing is paid while the result shows";
    EXPECT_TRUE(ScorePosts().empty());

    ASSERT_TRUE(RunToMenuAndSettleWeb());
    EXPECT_EQ(SaveSystem::LoadPlayer()->Money, 202);
    const auto posts = ScorePosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].method, "POST");
    EXPECT_EQ(posts[0].FieldNames(),
              (std::vector<std::string>{"usernamePost", "roundsPost", "secondsPost", "arenaPost"}));
    EXPECT_EQ(posts[0].Field("usernamePost"), "racer1");
    EXPECT_EQ(posts[0].Field("roundsPost"), "3");
    // The whole time in seconds, not the rest after the minutes as in the text.
    EXPECT_EQ(posts[0].Field("secondsPost"), "130");
    EXPECT_EQ(posts[0].Field("arenaPost"), "Desert");
}

TEST_F(SurvivalResultTest, ThePauseMenusExitEndsTheMatchOnce) {
    StartService();
    SaveSystem::SavePlayer(Profile(100, true, "racer1"));
    Build(R"({"debugCountdown": false})");
    Seconds(9.0f);
    // As the pause menu's exit does it: the health to 0, then the manager's exit; pressed twice.
    health().health.SetCurrentVal(0.0f);
    // The health is already 0, so the manager's own death test and the exit both want to end the
    // match. Two calls before the step and one after it cover either order.
    manager().exitToGarage();
    manager().exitToGarage();
    world.Step(kDt);
    manager().exitToGarage();
    EXPECT_EQ(manager().CurrentMoney, 12) << "10 + 9 / 4, added once";
    EXPECT_EQ(hudText("GameOver/GameOverText").text,
              "YOU SURVIVED 0 ROUNDS AND 0' & 9''\n YOU EARNED 12 CREDITS");
    ASSERT_TRUE(RunToMenuAndSettleWeb());
    EXPECT_EQ(SaveSystem::LoadPlayer()->Money, 112);
    ASSERT_EQ(ScorePosts().size(), 1u);
    EXPECT_EQ(ScorePosts()[0].Field("secondsPost"), "9");
}

// The third value of the profile is the login name and the second says whether it is logged in: a
// name alone must not lead to a post.
TEST_F(SurvivalResultTest, AProfileNotLoggedInIsPaidWithoutAPost) {
    StartService();
    SaveSystem::SavePlayer(Profile(100, false, "racer1"));
    Build(R"({"debugCountdown": false})");
    Seconds(4.0f);
    health().health.SetCurrentVal(0.0f);
    ASSERT_TRUE(RunToMenuAndSettleWeb());
    // 100 + 10 + 4 / 4 = 111. Build has already run a step, so the clock is safely past 4 s.
    EXPECT_EQ(SaveSystem::LoadPlayer()->Money, 111);
    // The service is running, so an empty list means that nothing was sent.
    EXPECT_TRUE(ScorePosts().empty());
}

TEST_F(SurvivalResultTest, WithoutAReadablePlayerSaveNothingIsPaidOrPostedAndTheMenuStillLoads) {
    struct Case {
        const char* name;
        bool damaged;
    };
    for (const Case c : {Case{"missing", false}, Case{"damaged", true}}) {
        SCOPED_TRACE(c.name);
        StartService();
        if (c.damaged) WriteGarbage(SaveSystem::PlayerPath());
        Build(R"({"debugCountdown": false})");
        Seconds(1.0f);
        health().health.SetCurrentVal(0.0f);
        ASSERT_TRUE(RunToMenuAndSettleWeb()) << "the menu loads all the same";
        // A missing save must not be created and a damaged one must not be removed, so the file
        // exists afterwards exactly when it did before.
        EXPECT_EQ(std::filesystem::exists(SaveSystem::PlayerPath()), c.damaged);
        if (c.damaged) {
            // The unreadable content is left as it was, not replaced by a fresh profile.
            EXPECT_EQ(ReadFile(SaveSystem::PlayerPath()), "not a save");
        }
        EXPECT_TRUE(ScorePosts().empty());
        world.Clear();
        // Clears the damaged save away; in the case without a save, remove finds nothing and just
        // returns false.
        std::filesystem::remove(SaveSystem::PlayerPath());
    }
}

}  // namespace
