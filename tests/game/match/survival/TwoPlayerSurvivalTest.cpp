// Two-player survival on the survival tests' arena with both cars: the set-up, round sizes
// without the random rule, drop-outs (destroyed or idle) and revives, the end when both are out,
// the result and its credits, the score post on the two-player path, and the paths without a
// readable player save.
#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "cars/Nitro/NitroSystem.h"
#include "cars/Nitro/NitroSystemP2.h"
#include "cars/PlayerScript/P2_Health.h"
#include "match/MP_RaceManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/input/InputSystem.h"
#include "tests/support/SurvivalRig.h"

namespace {

using namespace platform;
using namespace survivaltest;

// Plays two-player survival matches frame by frame in a built arena and checks rounds, drop-outs,
// revives and the end. A test calls Build, then sets health, timers or the round number directly
// and steps the world so that the manager reacts. Results are read from the manager, both cars and
// both HUDs, and for the end of a match also from the player save and the recorded score posts.
// The accessors look their objects up by name on each call, so they need a built match but stay
// usable when a test clears the world and builds again.
constexpr const char* kNotice = "GAME OVER\n YOU WILL RESPAWN IN THE NEXT ROUND";

class TwoPlayerSurvivalTest : public SurvivalTest {
protected:
    // The flag is set after the base set-up and before a test body calls Build, so the arena is
    // built with both cars.
    void SetUp() override {
        SurvivalTest::SetUp();
        twoPlayers = true;
    }

    // Looked up anew on each call, so it follows a rebuilt world. A missing manager throws, which
    // fails the test with a message instead of dereferencing null.
    MP_RaceManager& mp() const {
        GameObject* m = GameObject::Find(names::kRaceManager);
        if (m == nullptr || m->GetComponentExact<MP_RaceManager>() == nullptr)
            throw std::runtime_error("no two-player survival manager");
        return *m->GetComponentExact<MP_RaceManager>();
    }
    P2_Health& health2() const { return *car2->GetComponent<P2_Health>(); }
    // The path is relative to player two's HUD root, and inactive elements are found as well:
    // tests ask for a hidden GameOver to check that it is hidden. A wrong path throws with the
    // path in the message.
    GameObject& hud2(const char* path) const {
        GameObject* root = GameObject::Find(names::kUIP2);
        Transform* found = root != nullptr ? root->transform().Find(path) : nullptr;
        if (found == nullptr) throw std::runtime_error(std::string("no _UI_P2/") + path);
        return found->gameObject();
    }
    Text& hud2Text(const char* path) const { return *hud2(path).GetComponent<Text>(); }

    /// Steps until `round` is in `phase` (Round: its cars are out), clearing every earlier round
    /// on the way.
    bool ReachRound(int round, MP_RaceManager::spawning phase = MP_RaceManager::Round,
                    float maxSeconds = 120.0f) {
        // The condition is an exact match on round and phase. A round that has already gone by
        // cannot match again, so asking for it runs out the time and returns false.
        return StepUntil(
            [this, round, phase] {
                MP_RaceManager& m = mp();
                // Only rounds before the wanted one are cleared, and only once their spawning is
                // over. ReachRound(3) from the start destroys the cars of rounds 1 and 2 and
                // leaves those of round 3 standing.
                if (m.spawn == MP_RaceManager::Round && m.round < round) DestroyEnemies();
                return m.round == round && m.spawn == phase;
            },
            maxSeconds);
    }
    /// Both cars' nitro gauges half full, boost held for a few frames: whether every gauge drained.
    bool BothNitrosDrain() {
        std::vector<NitroSystem*> one = car->GetComponentsInChildren<NitroSystem>(true);
        std::vector<NitroSystemP2*> two = car2->GetComponentsInChildren<NitroSystemP2>(true);
        // Two nitro components are expected on a car. Any other number counts as a failure, so an
        // empty list cannot pass as drained.
        if (one.size() != 2 || two.size() != 2) return false;
        // Half full leaves room both ways: a gauge that stands still or refills does not end below
        // 50.
        for (NitroSystem* n : one) n->nitro.SetCurrentVal(50.0f);
        for (NitroSystemP2* n : two) n->nitro.SetCurrentVal(50.0f);
        // Sets the controllers' nitro flags directly, so the test does not depend on how a match
        // turns them on.
        car->GetComponent<TevosCarController>()->isNitroOn = true;
        car2->GetComponent<P2_TevosCarController>()->isNitroOn = true;
        InputSystem& input = *InputSystem::Current();
        input.SetPadConnected(2, true);
        input.SetControl("key:leftshift", 1.0f);  // player one's "Fire3"
        input.SetControl("pad2:a", 1.0f);         // player two's
        for (int i = 0; i < 4; ++i) world.Step(kDt);
        // Both controls are released before the result is worked out, so the boost does not stay
        // held for the rest of the test.
        input.SetControl("key:leftshift", 0.0f);
        input.SetControl("pad2:a", 0.0f);
        // One failing component makes the whole result false. A disabled one fails even if its
        // gauge stands below 50.
        bool drained = true;
        for (NitroSystem* n : one) drained &= n->enabled() && n->nitro.CurrentVal() < 50.0f;
        for (NitroSystemP2* n : two) drained &= n->enabled() && n->nitro.CurrentVal() < 50.0f;
        return drained;
    }
};

// ---- set-up -------------------------------------------------------------------------------------

TEST_F(TwoPlayerSurvivalTest, TheSetUpPlacesBothCarsWithPlayerTwoTurnedRoundAndShowsTheRoundOnBothHuds) {
    // With debugCoundown false, cars that stand still are not counted out. The tests about idling
    // leave the override out.
    Build(R"({"debugCoundown": false})");
    MP_RaceManager& m = mp();
    ASSERT_TRUE(m.matchRunning());
    EXPECT_EQ(m.player.Get(), car.Get());
    EXPECT_EQ(m.player2.Get(), car2.Get());
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.05f);
    EXPECT_NEAR(car->transform().position().z, 0.0f, 0.05f);
    EXPECT_NEAR(car->transform().eulerAngles().y, 90.0f, 0.5f) << "player one keeps its heading";
    EXPECT_EQ(car->GetComponent<TevosCarController>()->Control, 4) << "the game pad";
    EXPECT_TRUE(car->GetComponent<TevosCarController>()->enabled());
    EXPECT_TRUE(health().enabled());
    for (NitroSystem* n : car->GetComponentsInChildren<NitroSystem>(true)) EXPECT_TRUE(n->enabled());

    // Player two's start lies at x = 10 and player one's at x = 0, so a car put at the wrong start
    // misses by far more than the tolerance.
    EXPECT_NEAR(car2->transform().position().x, 10.0f, 0.05f);
    EXPECT_NEAR(car2->transform().position().z, 0.0f, 0.05f);
    EXPECT_NEAR(car2->transform().eulerAngles().y, 180.0f, 0.5f);
    EXPECT_TRUE(car2->GetComponent<P2_TevosCarController>()->enabled());
    EXPECT_TRUE(health2().enabled());
    const auto nitros2 = car2->GetComponentsInChildren<NitroSystemP2>(true);
    ASSERT_EQ(nitros2.size(), 2u);
    for (NitroSystemP2* n : nitros2) EXPECT_TRUE(n->enabled()) << "its controller was on first";
    EXPECT_FLOAT_EQ(car2->GetComponent<AudioSource>()->volume, 0.2f);

    EXPECT_EQ(m.round, 1);
    EXPECT_EQ(m.CurrentMoney, 10);
    EXPECT_FLOAT_EQ(m.NoMoveSensibility, 0.1f);
    for (Text* t : {&hudText("Mask/RoundCounter"), &hud2Text("Mask/RoundCounter")}) EXPECT_EQ(t->text, "1");
    for (Text* t :
         {&hudText("EnemyCountBackground/enemyCount"), &hud2Text("EnemyCountBackground/enemyCount")})
        EXPECT_EQ(t->text, "0");
    EXPECT_EQ(m.addHighScoreURL, "/PHP/AddHighScore_mp.php") << "no base address set in this test";
}

// The saved round 5 and the 100 seconds would show up in round and timer if the file were read.
// The file's continued existence shows that it was not deleted either.
TEST_F(TwoPlayerSurvivalTest, AResumeFileIsNeitherReadNorDeleted) {
    GameSaveSystem::SaveGame(GameDataSave(0, 5, 4, 100.0f));
    Build(R"({"debugCoundown": false})");
    EXPECT_EQ(mp().round, 1);
    EXPECT_LT(mp().timer, 1.0f);
    EXPECT_TRUE(std::filesystem::exists(GameSaveSystem::GamePath()));
}

TEST_F(TwoPlayerSurvivalTest, WithoutPlayerOneOrAHudTheManagerRunsNoMatch) {
    Build("{}", 2, false);
    // Twelve seconds is longer than the ten-second idle limit, so a match running unnoticed would
    // have had time to drop the cars.
    Seconds(12.0f);
    EXPECT_FALSE(mp().matchRunning());
    EXPECT_TRUE(car.IsSet() && car->activeSelf());
    EXPECT_TRUE(car2.IsSet() && car2->activeSelf());
    EXPECT_EQ(CountNamed(kEnemyName), 0);
}

// ---- rounds -------------------------------------------------------------------------------------

TEST_F(TwoPlayerSurvivalTest, EveryNormalRoundAsksForRoundTimesPerRoundCarsCappedByTheSpawnPoints) {
    struct Case {
        int round, perRound, points, listed;  // listed: numberOfSpawnPoint
        int cars, bosses;
    };
    // A normal round asks for round x perRound cars: round 7 with 1 gives 7, cut to 6 by six
    // points and left at 7 by eight. Round 6 with 2 gives exactly 12. Every fifth round brings
    // bosses instead, one in round 5 and two in round 10. In the last row the manager is told of
    // four points but only two exist, so two of the three cars appear.
    const Case cases[] = {
        {7, 1, 6, 6, 6, 0}, {7, 1, 2, 2, 2, 0}, {7, 1, 8, 8, 7, 0},  {6, 2, 12, 12, 12, 0},
        {3, 2, 6, 6, 6, 0}, {5, 1, 2, 2, 0, 1}, {10, 1, 6, 6, 0, 2}, {5, 1, 1, 1, 0, 1},  // one point
        {3, 1, 2, 4, 2, 0},                                                               // short list
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "round " << c.round << ", points " << c.points);
        Build(R"({"debugCoundown": false, "RoundDelay": 0.2, "spawnDelay": 1, "enemysPerRound": )" +
                  std::to_string(c.perRound) + R"(, "numberOfSpawnPoint": )" + std::to_string(c.listed) + "}",
              c.points);
        // Written while the manager still waits out RoundDelay, so the chosen round is the first
        // one played and no earlier round has to be cleared.
        mp().round = c.round;  // before the first round routine
        ASSERT_TRUE(StepUntil([this] { return mp().spawn == MP_RaceManager::Spawning; }, 2.0f));
        EXPECT_EQ(hudText("InGameMessages/InGameMessagesText").text,
                  "STARTING ROUND " + std::to_string(c.round));
        EXPECT_EQ(hud2Text("InGameMessages/InGameMessagesText").text,
                  "STARTING ROUND " + std::to_string(c.round));
        ASSERT_TRUE(StepUntil([this] { return mp().spawn == MP_RaceManager::Round; }, 30.0f));
        // The phase changes to Round with the last spawn request still open. One more frame
        // answers it, and counting earlier could miss a car.
        world.Step(kDt);
        EXPECT_EQ(CountNamed(kEnemyName), c.cars);
        EXPECT_EQ(CountNamed(kBossName), c.bosses);
        // The next case builds a new arena, and cars left from this one would be counted with its
        // own.
        world.Clear();
    }
}

TEST_F(TwoPlayerSurvivalTest, TheRoundMessageLastsFiveSecondsOnBothHudsAndAClearedRoundPaysSixPerRound) {
    Build(R"({"debugCoundown": false, "RoundDelay": 0.5})");
    ASSERT_TRUE(StepUntil([this] { return mp().spawn == MP_RaceManager::Spawning; }, 2.0f));
    // Taken in the frame in which spawning is first seen, which is also when the message appears.
    const float started = Time::time();
    EXPECT_TRUE(hud("InGameMessages").activeSelf());
    EXPECT_TRUE(hud2("InGameMessages").activeSelf());
    ASSERT_TRUE(StepUntil([this] { return !hud("InGameMessages").activeSelf(); }, 10.0f));
    // Start and end are each noticed only at a frame boundary, hence two frames of tolerance.
    EXPECT_NEAR(Time::time() - started, 5.0f, 2.0f * kDt);
    EXPECT_FALSE(hud2("InGameMessages").activeSelf());

    ASSERT_TRUE(ReachRound(3));
    // The match starts with 10. Clearing round 1 adds 6 x 1 and clearing round 2 adds 6 x 2, which
    // makes 28 on arrival in round 3.
    EXPECT_EQ(mp().CurrentMoney, 10 + 6 + 12);
    for (Text* t : {&hudText("Mask/RoundCounter"), &hud2Text("Mask/RoundCounter")}) EXPECT_EQ(t->text, "3");
    // Enemies are counted only after a delay of one second, so the text is read just past it.
    // Round 3 asks for three cars, and the two spawn points cap them at two.
    Seconds(1.1f);
    for (Text* t :
         {&hudText("EnemyCountBackground/enemyCount"), &hud2Text("EnemyCountBackground/enemyCount")})
        EXPECT_EQ(t->text, "2");
}

// ---- drop-outs and revives ----------------------------------------------------------------------

TEST_F(TwoPlayerSurvivalTest, ADestroyedCarDropsOutWithItsNoticeAndComesBackAtItsStartNextRound) {
    Build(R"({"debugCoundown": false, "RoundDelay": 0.5})");
    MP_RaceManager& m = mp();

    // Player two is destroyed in round 2 while player one fights on.
    ASSERT_TRUE(ReachRound(2));
    // Moved well away from its start at (10, 0), so that the position check after the revive
    // proves the car was put back.
    car2->transform().SetPosition({-20.0f, 0.6f, 10.0f});
    health2().healthP2.SetCurrentVal(0.0f);
    // Health is only set above; the manager notices the loss when a frame runs.
    world.Step(kDt);
    EXPECT_TRUE(m.player2Died);
    ASSERT_TRUE(car2.IsSet()) << "switched off, not destroyed";
    EXPECT_FALSE(car2->activeSelf());
    EXPECT_FALSE(m.gameOverStarted);
    EXPECT_TRUE(hud2("GameOver").activeSelf());
    EXPECT_EQ(hud2("GameOver").GetComponentInChildren<Text>(true)->text, kNotice);
    EXPECT_FALSE(hud("GameOver").activeSelf());
    Seconds(2.0f);
    EXPECT_TRUE(hud2("GameOver").activeSelf()) << "the notice stays until the next round";
    EXPECT_EQ(m.round, 2);

    // Stops at Spawning because the revive belongs to the start of the next round and must be done
    // before its cars are out.
    ASSERT_TRUE(ReachRound(3, MP_RaceManager::Spawning));
    EXPECT_FALSE(m.player2Died);
    EXPECT_TRUE(car2->activeSelf());
    EXPECT_NEAR(car2->transform().position().x, 10.0f, 0.05f);
    EXPECT_NEAR(car2->transform().position().z, 0.0f, 0.05f);
    EXPECT_NEAR(car2->transform().eulerAngles().y, 180.0f, 0.5f);
    EXPECT_FLOAT_EQ(health2().healthP2.CurrentVal(), health2().maxVal);
    EXPECT_TRUE(car2->GetComponent<P2_TevosCarController>()->enabled());
    EXPECT_TRUE(health2().enabled());
    EXPECT_FALSE(hud2("GameOver").activeSelf());
    EXPECT_FALSE(hud2("CountDownMessages").activeSelf());

    // Player one is destroyed in round 3 and comes back in round 4.
    ASSERT_TRUE(ReachRound(3));
    // Player one's start is at the origin, so this move makes its return visible too.
    car->transform().SetPosition({20.0f, 0.6f, 10.0f});
    health().health.SetCurrentVal(0.0f);
    world.Step(kDt);
    EXPECT_TRUE(m.playerDied);
    EXPECT_FALSE(car->activeSelf());
    EXPECT_TRUE(hud("GameOver").activeSelf());
    EXPECT_EQ(hudText("GameOver/GameOverText").text, kNotice);
    ASSERT_TRUE(ReachRound(4, MP_RaceManager::Spawning));
    EXPECT_TRUE(car->activeSelf());
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.05f);
    EXPECT_NEAR(car->transform().position().z, 0.0f, 0.05f);
    EXPECT_FLOAT_EQ(health().health.CurrentVal(), 100.0f);
    EXPECT_TRUE(car->GetComponent<TevosCarController>()->enabled());
    EXPECT_FALSE(hud("GameOver").activeSelf());
    EXPECT_FALSE(hud("CountDownMessages").activeSelf());
    // The text component has its own switch, separate from the active state of the object above
    // it, so both are checked.
    EXPECT_FALSE(hudText("CountDownMessages/Text").enabled());

    // By now both cars have been switched off and on again, so a nitro component that stayed off
    // after a revive would show here.
    EXPECT_TRUE(BothNitrosDrain()) << "a revive re-runs the nitro's enable with the controller on";
}

TEST_F(TwoPlayerSurvivalTest, AnIdleCarCountsDownOnItsOwnHudDropsOutAndComesBackNextRound) {
    // The long RoundDelay holds back the first round, so no enemy can push or damage a car while
    // the idle time runs. debugCoundown is left out to keep the idle countdown working.
    Build(R"({"RoundDelay": 100, "NoMoveTime": 10})");
    MP_RaceManager& m = mp();
    std::vector<std::string> shown;
    float lastStep = 0.0f;
    ASSERT_TRUE(StepUntil(
        [&] {
            // Player one drives off along x, away from player two, who stands still.
            if (Time::time() - lastStep >= 1.0f) {
                // One unit a second is enough to count as moving, so only player two's idle time
                // runs out.
                lastStep = Time::time();
                car->transform().SetPosition(car->transform().position() - Vector3(1.0f, 0.0f, 0.0f));
            }
            if (hud2("CountDownMessages").activeSelf()) {
                const std::string& text = hud2Text("CountDownMessages/Text").text;
                // The text is looked at in every frame but stored only when it changes, so a
                // number shown for a whole second appears once in the list.
                if (shown.empty() || shown.back() != text) shown.push_back(text);
            }
            // Checked in every frame of the wait: player two's countdown must not appear on player
            // one's HUD even briefly.
            EXPECT_FALSE(hud("CountDownMessages").activeSelf());
            return m.player2Died;
        },
        15.0f));
    // The limit is ten seconds but only the last five are announced. The exact list also rules out
    // a skipped number or a final zero.
    EXPECT_EQ(shown, (std::vector<std::string>{"GAME OVER IN  5", "GAME OVER IN  4", "GAME OVER IN  3",
                                               "GAME OVER IN  2", "GAME OVER IN  1"}));
    EXPECT_GE(Time::time(), 10.0f);
    ASSERT_TRUE(car2.IsSet());
    EXPECT_FALSE(car2->activeSelf());
    EXPECT_FALSE(hud2("CountDownMessages").activeSelf());
    EXPECT_TRUE(hud2("GameOver").activeSelf());
    EXPECT_FLOAT_EQ(m.NoMoveCountDown2, 10.0f) << "the countdown is re-armed";
    EXPECT_FALSE(m.gameOverStarted);

    // Ends the 100-second wait at once, so the revive can be checked without running it out.
    m.countdown = 0.0f;  // the next round now
    ASSERT_TRUE(StepUntil([&m] { return m.spawn == MP_RaceManager::Spawning; }, 1.0f));
    EXPECT_TRUE(car2->activeSelf());
    EXPECT_FALSE(m.player2Died);
    EXPECT_FALSE(hud2("GameOver").activeSelf());
}

// Two different ways of dropping out are combined here: player one by lost health, player two by
// standing still. The match may end only at the second.
TEST_F(TwoPlayerSurvivalTest, AnIdleTimeoutWithThePartnerAlreadyOutEndsTheMatch) {
    Build(R"({"RoundDelay": 100})");
    health().health.SetCurrentVal(0.0f);
    world.Step(kDt);
    ASSERT_TRUE(mp().playerDied);
    // One car out is not the end; the match waits for player two.
    EXPECT_FALSE(mp().gameOverStarted);
    ASSERT_TRUE(StepUntil([this] { return mp().gameOverStarted; }, 15.0f));
    EXPECT_GE(Time::time(), 10.0f) << "at player two's idle timeout";
    // The cars are gone one frame after the end has started, so the world is stepped before they
    // are checked.
    world.Step(kDt);
    EXPECT_FALSE(car.IsSet());
    EXPECT_FALSE(car2.IsSet());
}

TEST_F(TwoPlayerSurvivalTest, BothOutInOneFrameEndTheMatchOnceAndRemoveBothCars) {
    Build(R"({"debugCoundown": false})");
    // Nine seconds stays below the ten-second idle limit and gives a time bonus that is not a
    // whole number: 9 / 5 counts as 1.
    Seconds(9.0f);
    health().health.SetCurrentVal(0.0f);
    health2().healthP2.SetCurrentVal(0.5f);  // not above 0.99: out as well
    world.Step(kDt);
    MP_RaceManager& m = mp();
    EXPECT_TRUE(m.gameOverStarted);
    EXPECT_EQ(m.CurrentMoney, 11) << "10 + 9 / 5, added once";
    EXPECT_EQ(hudText("GameOver/GameOverText").text,
              "YOU SURVIVED 0 ROUNDS AND 0' & 9''\n YOU EARNED 11 CREDITS");
    // An exit asked for after the match has ended must not add the time bonus again.
    m.exitToGarage();
    world.Step(kDt);
    EXPECT_EQ(m.CurrentMoney, 11);
    EXPECT_FALSE(car.IsSet());
    EXPECT_FALSE(car2.IsSet());
    EXPECT_EQ(CountNamed(kEnemyName), 0);
}

// ---- the end ------------------------------------------------------------------------------------

TEST_F(TwoPlayerSurvivalTest,
       TwoClearedRoundsAndTheEndAtOneHundredPointFourPayFortyEightAndPostTheSharedTime) {
    // The service has to run before the match ends, so that the score post has somewhere to
    // arrive.
    StartService();
    // The profile starts with 100 credits, the base for the 148 expected after the match.
    SaveSystem::SavePlayer(Profile(100, true, "racer1"));
    Build(R"({"debugCoundown": false})");
    MP_RaceManager& m = mp();
    ASSERT_TRUE(ReachRound(3));
    // Player two goes first; the clock runs on while player one survives.
    ASSERT_TRUE(StepUntil([&m] { return m.timer >= 50.0f; }, 60.0f));
    // Only player two goes out here. The timer has to pass from 50 to 100.4 afterwards, which it
    // does only if one survivor keeps the match running.
    health2().healthP2.SetCurrentVal(0.0f);
    ASSERT_TRUE(StepUntil([&m] { return m.timer >= 100.4f; }, 60.0f));
    ASSERT_EQ(m.round, 3);
    health().health.SetCurrentVal(0.0f);
    world.Step(kDt);
    ASSERT_TRUE(m.gameOverStarted);
    // Two cleared rounds bring 10 + 6 + 12 = 28, and 100 whole seconds bring 100 / 5 = 20,
    // together 48. The same 100 seconds read as 1' and 40''.
    EXPECT_EQ(hudText("GameOver/GameOverText").text,
              "YOU SURVIVED 2 ROUNDS AND 1' & 40''\n YOU EARNED 48 CREDITS");
    EXPECT_TRUE(hud("GameOver").activeSelf());
    EXPECT_TRUE(hud("GameOver/GameOver").activeSelf());
    // Kept for an exact comparison four seconds later; even one more frame of match time would
    // change it.
    const float stopped = m.timer;
    Seconds(4.0f);
    EXPECT_EQ(m.timer, stopped) << "nothing runs once the end has started";
    EXPECT_EQ(m.CurrentMoney, 48);
    EXPECT_TRUE(hud2("GameOver").activeSelf()) << "player two's notice stays while the result shows";
    EXPECT_EQ(hud2("GameOver").GetComponentInChildren<Text>(true)->text, kNotice);

    // Comes after the HUD checks because it leaves the match for the menu. The save and the post
    // are read once that is done.
    ASSERT_TRUE(RunToMenuAndSettleWeb());
    EXPECT_EQ(SaveSystem::LoadPlayer()->Money, 148);
    const auto posts = ScorePosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].FieldNames(),
              (std::vector<std::string>{"usernamePost", "roundsPost", "secondsPost", "arenaPost"}));
    EXPECT_EQ(posts[0].Field("usernamePost"), "racer1");
    EXPECT_EQ(posts[0].Field("roundsPost"), "2");
    // The time is sent in whole seconds: 100.4 becomes 100.
    EXPECT_EQ(posts[0].Field("secondsPost"), "100");
    EXPECT_EQ(posts[0].Field("arenaPost"), "Desert");
}

TEST_F(TwoPlayerSurvivalTest, ThePauseMenusExitTwiceEndsTheMatchOnceWithoutTouchingHealth) {
    StartService();
    SaveSystem::SavePlayer(Profile(100, true, "racer1"));
    Build(R"({"debugCoundown": false})");
    Seconds(10.0f);
    // Called twice within one frame and again after a frame has run, so a repeat is covered both
    // before and after the cars are removed.
    mp().exitToGarage();
    mp().exitToGarage();
    world.Step(kDt);
    mp().exitToGarage();
    EXPECT_EQ(mp().CurrentMoney, 12) << "10 + 10 / 5, added once";
    EXPECT_EQ(hudText("GameOver/GameOverText").text,
              "YOU SURVIVED 0 ROUNDS AND 0' & 10''\n YOU EARNED 12 CREDITS");
    EXPECT_FALSE(car.IsSet());
    EXPECT_FALSE(car2.IsSet());
    ASSERT_TRUE(RunToMenuAndSettleWeb());
    // The 12 credits are added to the saved 100 once. Paying for each call would give more.
    EXPECT_EQ(SaveSystem::LoadPlayer()->Money, 112);
    ASSERT_EQ(ScorePosts().size(), 1u);
    EXPECT_EQ(ScorePosts()[0].Field("secondsPost"), "10");
}

TEST_F(TwoPlayerSurvivalTest, WithoutAReadablePlayerSaveNothingIsPaidOrPostedAndTheMenuStillLoads) {
    // The first pass has no save file at all, the second has one that cannot be read. Both must
    // reach the menu.
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "missing");
        StartService();
        if (damaged) WriteGarbage(SaveSystem::PlayerPath());
        Build(R"({"debugCoundown": false})");
        Seconds(1.0f);
        mp().exitToGarage();
        ASSERT_TRUE(RunToMenuAndSettleWeb()) << "the menu loads all the same";
        // Neither case may change what is on disk: a missing save is not created and a damaged one
        // is not deleted.
        EXPECT_EQ(std::filesystem::exists(SaveSystem::PlayerPath()), damaged);
        if (damaged) {
            // Reads the garbage back to show that it was not overwritten by a new save.
            EXPECT_EQ(ReadFile(SaveSystem::PlayerPath()), "not a save");
        }
        EXPECT_TRUE(ScorePosts().empty());
        world.Clear();
        // Leaves no file behind. In the first pass there is none, and remove then returns false
        // without throwing.
        std::filesystem::remove(SaveSystem::PlayerPath());
    }
}

}  // namespace
