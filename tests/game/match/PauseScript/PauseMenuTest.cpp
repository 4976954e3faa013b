// The pause menu on the real HUD: pause and resume, exit through each kind of manager, save and
// exit in survival, and the console rule for the on-screen pause button.
#include "cars/EnemyScript/EnemyHealth.h"
#include "cars/PlayerScript/P2_Health.h"
#include "match/MP_RaceManager.h"
#include "match/PauseScript/PauseManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "tests/support/DeathMatchRig.h"
#include "tests/support/SurvivalRig.h"

namespace {

using namespace platform;

/// The pause input as the cars' controllers give it: the manager's method called by name.
void PauseInput() {
    // The manager sits on PausePanelScript, a different child of the UI root from PausePanel, so
    // this lookup does not go through the panel that pausing shows and resuming hides.
    GameObject& script = GameObject::Find(names::kUI)->transform().Find("PausePanelScript")->gameObject();
    // ASSERT_TRUE in a helper returns from the helper alone, so after a failed send the test is
    // marked failed but still runs its remaining lines.
    ASSERT_TRUE(script.GetComponent<PauseManager>()->SendMessage("UpdateGamePause"));
}
// Gives direct access to the manager for the test that must call SaveAndExit twice with no step in
// between.
PauseManager& Pause() {
    return *GameObject::Find(names::kUI)
                ->transform()
                .Find("PausePanelScript")
                ->gameObject()
                .GetComponent<PauseManager>();
}
/// Clicks a pause panel button as the pointer or the pad does.
void Click(const char* button) {
    // Invoking onClick directly bypasses the button's interactable flag and whether the panel is
    // shown. The deathmatch save-and-exit test clicks a non-interactable button this way, and the
    // lap race test clicks one on a hidden panel.
    GameObject::Find(names::kUI)
        ->transform()
        .Find(std::string("PausePanel/") + button)
        ->gameObject()
        .GetComponent<Button>()
        ->onClick.Invoke();
}

// ---- deathmatch ---------------------------------------------------------------------------------

using PauseDeathMatchTest = deathmatchtest::DeathMatchTest;

TEST_F(PauseDeathMatchTest, APauseFreezesTheClockTheChecksAndTheTimeAliveAndResumeRestoresThem) {
    Build();
    Seconds(1.0f);
    RaceManager_DeathMatch& m = manager();
    GameObject* red = Cars(names::kEnemy).at(0);
    // The pause follows with no step in between, so the knock-out is still waiting to be handled
    // when time stops. That is what lets the test tell a frozen check from one that has already
    // run.
    red->GetComponent<EnemyHealth>()->ModifyHealth(-1000, false);
    PauseInput();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(AudioListener::pause());
    EXPECT_TRUE(hud("PausePanel").activeSelf());
    // The reference values are read after the pause and compared exactly below, so even a single
    // tick during the three seconds of stepping would fail the test.
    const float clock = m.timerFinePartita;
    const float alive = m.timer;
    const std::string shown = hudText("DetahMatchPanel/Timer");
    Seconds(3.0f);
    EXPECT_EQ(m.timerFinePartita, clock);
    EXPECT_EQ(m.timer, alive);
    EXPECT_EQ(hudText("DetahMatchPanel/Timer"), shown);
    EXPECT_FALSE(red->activeSelf()) << "the knock-out check waits";
    EXPECT_EQ(m.blueTeamPoints, 0);

    Click("RESUME");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_FALSE(hud("PausePanel").activeSelf());
    // The same knock-out that stood still for three seconds is handled within 0.3 s of resuming:
    // the red car is active again. The match clock counts down, hence the less-than check below.
    Seconds(0.3f);
    EXPECT_TRUE(red->activeSelf());
    EXPECT_LT(m.timerFinePartita, clock);
}

// The second input restores time and sound but leaves the panel up, unlike the RESUME button,
// which also hides it. A change that merges the two paths would break one of these tests.
TEST_F(PauseDeathMatchTest, ASecondPauseInputResumesWithThePanelStillShown) {
    Build();
    PauseInput();
    PauseInput();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_TRUE(hud("PausePanel").activeSelf());
}

TEST_F(PauseDeathMatchTest, InDeathMatchSaveAndExitIsNotInteractableAndDoesNothing) {
    SaveSystem::SavePlayer(Profile(100, 1000.0f, 10));
    Build();
    // Checked before the pause as well, which shows that pausing is what turns the button off and
    // not the way the HUD is loaded.
    EXPECT_TRUE(hud("PausePanel/SAVEANDEXIT").GetComponent<Button>()->interactable());
    PauseInput();
    EXPECT_FALSE(hud("PausePanel/SAVEANDEXIT").GetComponent<Button>()->interactable());
    Click("SAVEANDEXIT");  // the pad confirms it all the same
    Seconds(0.5f);
    EXPECT_EQ(Time::timeScale(), 0.0f) << "the match stays paused";
    EXPECT_FALSE(AudioListener::pause()) << "with its audio resumed";
    EXPECT_TRUE(hud("PausePanel").activeSelf());
    EXPECT_FALSE(loadingPanel().loading());
    // A game.vx in the data folder would mean that a match had been written.
    EXPECT_FALSE(std::filesystem::exists(dataDir_ / "game.vx"));
}

// One row per kind of deathmatch manager. The name becomes the test's suffix, so it must be unique
// and hold only letters, digits and underscores.
struct ExitCase {
    const char* name;
    bool twoPlayers;
};

class PauseExitDeathMatchTest : public deathmatchtest::DeathMatchTest,
                                public ::testing::WithParamInterface<ExitCase> {};

TEST_P(PauseExitDeathMatchTest, ExitMakesTheDeserterAndOnlyTheOnePlayerMatchSetsTheCarsHealthToZero) {
    // The starting save holds 100 money, 1000 ELO and 10 games to rank. Leaving costs 200 ELO and
    // earns nothing, so the checks at the end expect 800, 9 and 100.
    SaveSystem::SavePlayer(Profile(100, 1000.0f, 10));
    if (GetParam().twoPlayers) {
        BuildTwoPlayers();
    } else {
        Build();
    }
    PauseInput();
    Click("EXIT");
    // Read before any step, so the health must change within the click itself: to 0 with one
    // player, while with two it keeps its 100.
    EXPECT_FLOAT_EQ(health().health.currentVal, GetParam().twoPlayers ? 100.0f : 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(hud("PausePanel").activeSelf());
    TeamDeathMatch& m = manager<TeamDeathMatch>();
    EXPECT_TRUE(m.isDisertore);
    // The result text is read one step after the click, whereas the deserter flag above is
    // expected at once.
    world.Step(deathmatchtest::kDt);
    EXPECT_EQ(hudText("GameOver/GameOverText"),
              "You left your team!\n You earned 0 Credits\n You lost 200 ELO points");
    ASSERT_TRUE(RunToMenuLoad());
    EXPECT_FLOAT_EQ(Saved()->ELO, 800.0f);
    EXPECT_EQ(Saved()->GameToRank, 9);
    EXPECT_EQ(Saved()->Money, 100);
}

INSTANTIATE_TEST_SUITE_P(Managers, PauseExitDeathMatchTest,
                         ::testing::Values(ExitCase{"DeathMatch", false},
                                           ExitCase{"TwoPlayerDeathMatch", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseDeathMatchTest, WithoutAModeManagerExitOnlyHidesThePanelAndResumes) {
    BuildWith("RaceManagerRacer", {}, "{}", "", {});  // the lap race's manager, which has no exit
    PauseInput();
    Click("EXIT");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(hud("PausePanel").activeSelf());
    // Untouched health shows that the exit found no mode manager to act on, although time and the
    // panel were still restored.
    EXPECT_FLOAT_EQ(health().health.currentVal, 100.0f);
    Click("SAVEANDEXIT");
    EXPECT_FALSE(loadingPanel().loading());
}

// ---- devices ------------------------------------------------------------------------------------

class PauseDeviceTest : public deathmatchtest::DeathMatchTest,
                        public ::testing::WithParamInterface<DeviceType> {
protected:
    // The device type is set through a static call and outlives the test's world, so it is put
    // back here to keep a console setting from leaking into later tests.
    void TearDown() override {
        Application::SetDeviceType(DeviceType::Unknown);
        DeathMatchTest::TearDown();
    }
};

TEST_P(PauseDeviceTest, TheOnScreenPauseButtonIsHiddenOnAConsoleOnly) {
    // Set before the build so that the HUD's scripts already see the device when they start.
    Application::SetDeviceType(GetParam());
    Build();
    EXPECT_EQ(hud("PauseButton").GetComponent<Image>()->enabled(), GetParam() != DeviceType::Console);
}

INSTANTIATE_TEST_SUITE_P(Devices, PauseDeviceTest,
                         ::testing::Values(DeviceType::Console, DeviceType::Desktop, DeviceType::Handheld),
                         [](const auto& info) {
                             return std::string(info.param == DeviceType::Console   ? "Console"
                                                : info.param == DeviceType::Desktop ? "Desktop"
                                                                                    : "Handheld");
                         });

TEST_F(PauseDeathMatchTest, TheOnScreenPauseButtonPausesToo) {
    Build();
    hud("PauseButton").GetComponent<Button>()->onClick.Invoke();
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(hud("PausePanel").activeSelf());
}

// ---- survival -----------------------------------------------------------------------------------

using PauseSurvivalTest = survivaltest::SurvivalTest;

TEST_F(PauseSurvivalTest, APauseFreezesTheTimerAndTheRoundsWaits) {
    Build(R"({"debugCountdown": false})");
    // Stepping until the Spawning state places the pause inside the wait that comes before the
    // first enemy.
    ASSERT_TRUE(StepUntil([this] { return manager().spawn == RaceManager::Spawning; }, 10.0f));
    PauseInput();
    const float timer = manager().timer;
    // Five seconds is longer than the four allowed for the enemy to appear after resuming, so a
    // wait that kept running during the pause would have produced a car by now.
    Seconds(5.0f);
    EXPECT_EQ(manager().timer, timer);
    EXPECT_EQ(manager().spawn, RaceManager::Spawning) << "the round message's wait stands still";
    EXPECT_EQ(CountNamed(survivaltest::kEnemyName), 0);
    Click("RESUME");
    ASSERT_TRUE(StepUntil([this] { return CountNamed(survivaltest::kEnemyName) == 1; }, 4.0f));
}

TEST_F(PauseSurvivalTest, ExitEndsTheMatchOnceWithOneResultOneCreditUpdateAndOnePost) {
    StartService();
    SaveSystem::SavePlayer(Profile(100, true, "racer1"));
    Build(R"({"debugCountdown": false})");
    // After about 12.9 s the result shows 12 whole seconds but 13 credits, so the two figures are
    // not rounded alike. The save then goes from 100 to 100 + 13 = 113.
    Seconds(12.9f);
    PauseInput();
    Click("EXIT");
    EXPECT_FLOAT_EQ(health().health.currentVal, 0.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The end is already marked as started inside the click, before the next step writes the
    // result text.
    EXPECT_TRUE(manager().gameOverStarted);
    world.Step(survivaltest::kDt);
    EXPECT_EQ(hudText("GameOver/GameOverText").text,
              "YOU SURVIVED 0 ROUNDS AND 0' & 12''\n YOU EARNED 13 CREDITS");
    ASSERT_TRUE(RunToMenuAndSettleWeb());
    EXPECT_EQ(SaveSystem::LoadPlayer()->Money, 113);
    // Counted after the run to the menu has let the web requests settle, so a late second post
    // would be caught too.
    EXPECT_EQ(ScorePosts().size(), 1u);
}

TEST_F(PauseSurvivalTest, ExitWithoutAnActiveCarSkipsTheHealthAndStillEndsTheMatch) {
    Build(R"({"debugCountdown": false})");
    // With the car inactive the exit leaves its health at 100, where the test above expects 0, but
    // the end of the match must not depend on finding the car.
    car->SetActive(false);
    PauseInput();
    Click("EXIT");
    EXPECT_FLOAT_EQ(health().health.currentVal, 100.0f);
    EXPECT_TRUE(manager().gameOverStarted);
}

TEST_F(PauseSurvivalTest, SaveAndExitWritesTheMatchShowsNoResultKeepsThePlayerSaveAndLoadsTheMenuOnce) {
    SaveSystem::SavePlayer(Profile(100, false, ""));
    // Keeping the file's whole text means that a change to any field of the player save shows up,
    // not just to the credits.
    const std::string before = ReadFile(SaveSystem::PlayerPath());
    Build(R"({"debugCountdown": false})");
    Seconds(8.0f);
    PauseInput();
    // Taken while paused, so it is the exact time the saved match must carry.
    const float timer = manager().timer;
    PauseManager& pause = Pause();
    pause.SaveAndExit();
    manager().round = 7;  // a second write would show it
    pause.SaveAndExit();  // a double click in the same frame
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(hud("PausePanel").activeSelf());
    EXPECT_TRUE(hud("LoadingMenu").activeSelf());
    EXPECT_TRUE(loadingPanel().loading());
    EXPECT_EQ(ReadFile(SaveSystem::PlayerPath()), before) << "no credits for a match left this way";
    const std::optional<GameDataSave> saved = GameSaveSystem::LoadGame();
    // Asserted before the fields are read, because dereferencing an empty optional is undefined
    // behaviour.
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->currentArena, 0);
    EXPECT_EQ(saved->currentRound, 1);
    EXPECT_EQ(saved->currentContatore, 0);
    EXPECT_FLOAT_EQ(saved->timer, timer);
    // Watches the frames up to the scene change for a late result or credit update. The loop stops
    // once the menu is active, since the match's HUD belongs to the scene being left.
    for (int i = 0; i < 10; ++i) {
        world.Step(survivaltest::kDt);
        if (SceneManager::ActiveSceneName() == names::kMenuScene) break;
        EXPECT_FALSE(hud("GameOver").activeSelf()) << "no result for a match left this way";
        EXPECT_EQ(ReadFile(SaveSystem::PlayerPath()), before);
    }
    ASSERT_TRUE(StepUntil([] { return SceneManager::ActiveSceneName() == names::kMenuScene; }, 10.0f));
    // Read again after the load: 1 is the round at the first call, and 7 would reveal a write by
    // the second call or during the load.
    EXPECT_EQ(GameSaveSystem::LoadGame()->currentRound, 1) << "written once";
}

// ---- two-player survival ------------------------------------------------------------------------

class PauseTwoPlayerSurvivalTest : public survivaltest::SurvivalTest {
protected:
    void SetUp() override {
        SurvivalTest::SetUp();
        // Set after the base set-up and before the test body calls Build, so the match is built
        // for two cars.
        twoPlayers = true;
    }
    MP_RaceManager& mp() const {
        return *GameObject::Find(names::kRaceManager)->GetComponentExact<MP_RaceManager>();
    }
};

TEST_F(PauseTwoPlayerSurvivalTest, ExitStartsTheEndWithoutTouchingEitherCarsHealth) {
    Build(R"({"debugCoundown": false})");
    Seconds(2.0f);
    PauseInput();
    Click("EXIT");
    // Each car keeps its own health component, so both are checked. The one-player exit sets the
    // car's health to 0; here the end starts with both still at 100.
    EXPECT_FLOAT_EQ(health().health.currentVal, 100.0f);
    EXPECT_FLOAT_EQ(car2->GetComponent<P2_Health>()->healthP2.currentVal, 100.0f);
    EXPECT_TRUE(mp().gameOverStarted);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(hud("PausePanel").activeSelf());
}

// The outcome matches the deathmatch case: sound returns, time stays at 0, the panel stays up, and
// neither a save file nor the end of the match results.
TEST_F(PauseTwoPlayerSurvivalTest, SaveAndExitResumesTheAudioAndLeavesTheMatchPaused) {
    Build(R"({"debugCoundown": false})");
    PauseInput();
    Click("SAVEANDEXIT");
    EXPECT_FALSE(AudioListener::pause());
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(hud("PausePanel").activeSelf());
    EXPECT_FALSE(std::filesystem::exists(dataDir_ / "game.vx"));
    EXPECT_FALSE(mp().gameOverStarted);
}

}  // namespace
