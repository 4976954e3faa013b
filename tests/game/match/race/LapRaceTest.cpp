// The lap race manager on the survival tests' arena, its car carrying a lap system: the set-up, the
// end by laps or by the car, which comes once, the result and its credits, the score post and the
// return to the older menu scene.
#include "cars/Driving/TevosCarController.h"
#include "cars/Nitro/NitroSystem.h"
#include "cars/Race/LapSystem.h"
#include "frontend/Menu/LoadMen.h"
#include "match/RaceManager.h"
#include "match/RaceManagerRacer.h"
#include "platform/audio/AudioSource.h"
#include "tests/support/SurvivalRig.h"

namespace {

using namespace platform;
using namespace survivaltest;

// Fixture for the lap race. It takes the arena, HUD, save and web helpers from the survival
// fixture and changes what Build makes through the lapRace flag. A test calls Build, moves the
// clock with Seconds, RunTo or single steps, and ends the race by writing the lap counter or the
// health directly instead of driving.
class LapRaceTest : public SurvivalTest {
protected:
    void SetUp() override {
        SurvivalTest::SetUp();
        // SetUp runs before the test body, so the flag already stands when a test calls Build.
        lapRace = true;
    }
    // Finds the manager anew on each call, so nothing stale is kept across a scene change. It
    // returns a reference and cannot use ASSERT, which needs a void function, so a missing manager
    // throws and the test fails with that text.
    RaceManagerRacer& racer() const {
        GameObject* m = GameObject::Find(names::kRaceManager);
        if (m == nullptr || m->GetComponentExact<RaceManagerRacer>() == nullptr)
            throw std::runtime_error("no lap race manager");
        return *m->GetComponentExact<RaceManagerRacer>();
    }
    // There is no null check: the car has to be alive, so call this only before the end of the
    // race removes it.
    LapSystem& laps() const { return *car->GetComponent<LapSystem>(); }
    /// Steps until the clock reaches `seconds` in round `round`, clearing every earlier round.
    bool RunTo(float seconds, int round) {
        // The condition also does work: it runs on each step and clears enemies as a side effect.
        // The limit leaves 10 s to spare, after which the result is false.
        return StepUntil(
            [this, seconds, round] {
                RaceManagerRacer& m = racer();
                // Enemies are cleared only while a round is being fought, and never in the target
                // round, so the count stops there: RunTo(95.2f, 3) clears rounds 1 and 2 and then
                // stays in round 3.
                if (m.spawn == RaceManagerRacer::Round && m.round < round) DestroyEnemies();
                return m.timer >= seconds;
            },
            seconds + 10.0f);
    }
};

TEST_F(LapRaceTest, TheSetUpPlacesTheScenesCarAndLeavesItsNitroAndSoundAsTheSceneSetThem) {
    // Arena 0, round 3, counter 2 and 40 s on the clock. It has to be written before Build,
    // because the manager reads and deletes it during its set-up.
    GameSaveSystem::SaveGame(GameDataSave(0, 3, 2, 40.0f));
    float volume = -1.0f;
    Build(R"({"debugCountdown": false})", 2, true, [this, &volume] {
        volume = car->GetComponent<AudioSource>()->volume;
        // A marker that the set-up must overwrite. Without it the check for "0" would also pass on
        // a HUD that nobody had touched.
        hudText("EnemyCountBackground/enemyCount").text = "7";
    });
    RaceManagerRacer& m = racer();
    ASSERT_TRUE(m.matchRunning());
    EXPECT_EQ(GameObject::Find(names::kRaceManager)->GetComponent<RaceManager>(), nullptr)
        << "the lap race is no survival match";
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.05f);
    EXPECT_NEAR(car->transform().position().z, 0.0f, 0.05f);
    EXPECT_TRUE(car->GetComponent<TevosCarController>()->enabled());
    EXPECT_TRUE(health().enabled());
    for (NitroSystem* n : car->GetComponentsInChildren<NitroSystem>(true)) EXPECT_FALSE(n->enabled());
    EXPECT_FLOAT_EQ(car->GetComponent<AudioSource>()->volume, volume);
    EXPECT_EQ(hudText("EnemyCountBackground/enemyCount").text, "0");
    EXPECT_EQ(hudText("Mask/RoundCounter").text, "3");
    EXPECT_EQ(m.round, 3) << "a resume file left by a survival match is read";
    EXPECT_EQ(m.contatore, 2);
    EXPECT_FALSE(std::filesystem::exists(GameSaveSystem::GamePath())) << "and deleted";
    EXPECT_EQ(m.gameOverT.Get(), &hudText("GameOver/GameOverText")) << "the result panel's first text";
    EXPECT_EQ(m.inGameMessage.Get(), &hudText("InGameMessages/InGameMessagesText"));
    EXPECT_EQ(laps().totalLaps, 3);
}

// The sum is 10 credits at the start, 10 for round 1, 20 for round 2 and 95 / 4 = 23 for the time,
// so 63. Round 3 is still running and pays nothing.
TEST_F(LapRaceTest, TheLastLapInRoundThreeAtNinetyFivePointTwoPaysSixtyThreeAndReturnsToTheOlderMenu) {
    StartService();
    SaveSystem::SavePlayer(Profile(100, true, "racer1"));
    Build(R"({"debugCountdown": false})");
    ASSERT_TRUE(RunTo(95.2f, 3));
    RaceManagerRacer& m = racer();
    ASSERT_EQ(m.round, 3);
    // totalLaps is 3, so 4 is the first value past the last lap. The next step has to notice it.
    laps().currentLap = 4;  // the fourth crossing of the finish line
    world.Step(kDt);
    ASSERT_TRUE(m.gameOverStarted);
    EXPECT_EQ(hudText("GameOver/GameOverText").text,
              "GAME OVER\nYOU SURVIVED 2 ROUNDS AND 1' & 35''\n YOU EARNED 63 CREDITS");
    EXPECT_TRUE(hud("GameOver").activeSelf());
    EXPECT_TRUE(hudText("GameOver/GameOverText").enabled());
    EXPECT_FALSE(hud("GameOver/GameOver").activeSelf()) << "no header in the lap race";
    world.Step(kDt);
    EXPECT_FALSE(car.IsSet()) << "the manager's end removes the car and its lap system";
    Seconds(2.0f);
    EXPECT_EQ(m.CurrentMoney, 63) << "the time bonus is paid once";

    ASSERT_TRUE(RunToMenuAndSettleWeb());
    // The 100 credits of the saved profile plus the 63 earned.
    EXPECT_EQ(SaveSystem::LoadPlayer()->Money, 163);
    const auto posts = ScorePosts();
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].Field("usernamePost"), "racer1");
    // Rounds survived, which is the current round less one; the seconds are cut to a whole number.
    EXPECT_EQ(posts[0].Field("roundsPost"), "2");
    EXPECT_EQ(posts[0].Field("secondsPost"), "95");
}

TEST_F(LapRaceTest, TheLapsAndAnIdleOutInOneFrameEndTheRaceOnce) {
    StartService();
    SaveSystem::SavePlayer(Profile(100, true, "racer1"));
    Build(R"({"debugCountdown": false})");
    Seconds(8.0f);
    RaceManagerRacer& m = racer();
    laps().currentLap = 4;
    // Both reasons to end are now true before the same step, so a manager that handled each on its
    // own would pay and post twice.
    health().health.SetCurrentVal(0.0f);
    world.Step(kDt);
    ASSERT_TRUE(m.gameOverStarted);
    EXPECT_EQ(m.CurrentMoney, 12) << "10 + 8 / 4, added once";
    LoadMen* loader = hud("LoadingMenu").GetComponent<LoadMen>();
    // The result shows for some seconds before the load begins, hence the wait. The pointer
    // belongs to the match scene and is used only until the menu replaces it.
    ASSERT_TRUE(StepUntil([loader] { return loader->loading(); }, 7.0f));
    EXPECT_TRUE(loader->op != nullptr) << "the manager's own load, handed to the panel";
    ASSERT_TRUE(RunToMenuAndSettleWeb());
    EXPECT_EQ(SaveSystem::LoadPlayer()->Money, 112);
    EXPECT_EQ(ScorePosts().size(), 1u);
}

TEST_F(LapRaceTest, TheRoundsRunAsInSurvivalWhileTheRaceGoesOn) {
    Build(R"({"debugCountdown": false, "RoundDelay": 0.5})");
    RaceManagerRacer& m = racer();
    ASSERT_TRUE(StepUntil([&m] { return m.spawn == RaceManagerRacer::Spawning; }, 2.0f));
    EXPECT_EQ(hudText("InGameMessages/InGameMessagesText").text, "STARTING ROUND 1");
    ASSERT_TRUE(RunTo(20.0f, 3));
    EXPECT_EQ(m.round, 3);
    // 10 at the start, 10 for round 1 and 20 for round 2. The time bonus is missing because it is
    // added only at the end.
    EXPECT_EQ(m.CurrentMoney, 10 + 10 + 20);
    EXPECT_EQ(m.contatore, 2);
    EXPECT_FALSE(m.gameOverStarted);
}

TEST_F(LapRaceTest, ARoundEndsOnlyOnceTheRaceOpponentsAreGoneToo) {
    Build(R"({"debugCountdown": false, "RoundDelay": 0.5})", 2, true, [] {
        // A race opponent as the scene holds it: the side's tag on its root and on its body.
        GameObject& racer = GameObject::Create("Racer_1");
        racer.SetTag(names::kEnemy);
        GameObject::Create("Carrozzeria", &racer.transform()).SetTag(names::kEnemy);
        racer.transform().SetPosition({60.0f, 0.5f, 60.0f});
    });
    RaceManagerRacer& m = racer();
    ASSERT_TRUE(StepUntil([&m] { return m.spawn == RaceManagerRacer::Round; }, 6.0f));
    // The tag sits on roots and bodies alike, so only objects without a parent are destroyed, and
    // the opponent is spared by its name.
    for (GameObject* o : GameObject::FindGameObjectsWithTag(names::kEnemy)) {
        if (o->parent() == nullptr && o->name() != "Racer_1") Destroy(o);
    }
    Seconds(2.0f);
    EXPECT_EQ(m.round, 1) << "the race opponent still counts";
    // One, although two objects of the opponent carry the tag: a car is counted once, not once per
    // tagged part.
    EXPECT_EQ(hudText("EnemyCountBackground/enemyCount").text, "1");
    Destroy(GameObject::Find("Racer_1"));
    Seconds(0.1f);
    EXPECT_EQ(m.round, 2);
}

TEST_F(LapRaceTest, AStandingCarIdlesOut) {
    // The long delay keeps the first round from starting, so nothing but the idle timeout can end
    // the race. debugCountdown is left alone here, since the tests that set it to false let the
    // car stand without idling out.
    Build(R"({"RoundDelay": 100})");
    ASSERT_TRUE(StepUntil([this] { return racer().gameOverStarted; }, 12.0f));
    EXPECT_GE(racer().timer, 9.5f);
    // rfind with position 0 tests the start of the text only, as the time and credits after it
    // depend on the exact frame.
    EXPECT_EQ(hudText("GameOver/GameOverText").text.rfind("GAME OVER\nYOU SURVIVED 0 ROUNDS", 0), 0u);
}

}  // namespace
