// The match set-up, the idle timeout, and save and exit with the resumed match.
#include "cars/Driving/TevosCarController.h"
#include "cars/Input/InputManager.h"
#include "cars/Nitro/NitroSystem.h"
#include "combat/PUManager/PUManager.h"
#include "combat/PowerUp/CorazzaPowerUP.h"
#include "platform/audio/AudioSource.h"
#include "tests/support/SurvivalRig.h"

namespace {

using namespace platform;
using namespace survivaltest;

using SurvivalMatchTest = SurvivalTest;

// ---- set-up -------------------------------------------------------------------------------------

TEST_F(SurvivalMatchTest, TheSetUpPlacesTheCarAndSwitchesItsControllerHealthAndNitroOn) {
    // Rear-wheel nitro as the car template carries it, switched off.
    std::vector<Ref<NitroSystem>> nitros;
    Build(R"({"debugCountdown": false})", 2, true, [this, &nitros] {
        // Runs before the manager sets up the match. A wheel that already has a nitro keeps it,
        // and a new one is switched off, so finding it on afterwards proves that the set-up did
        // it.
        for (const char* wheel : {"Wheel Collider/RL", "Wheel Collider/RR"}) {
            GameObject& w = car->transform().Find(wheel)->gameObject();
            NitroSystem* nitro = w.GetComponent<NitroSystem>();
            if (nitro == nullptr) {
                nitro = &w.AddComponent<NitroSystem>();
                nitro->SetEnabled(false);
            }
            EXPECT_FALSE(nitro->enabled()) << wheel;
            nitros.emplace_back(nitro);
        }
    });
    RaceManager& m = manager();
    EXPECT_TRUE(m.matchRunning());
    EXPECT_EQ(m.player.Get(), car.Get());
    EXPECT_NEAR(car->transform().position().x, 0.0f, 0.05f);
    EXPECT_NEAR(car->transform().position().z, 0.0f, 0.05f);
    EXPECT_NEAR(car->transform().eulerAngles().y, 90.0f, 0.5f) << "the car keeps its heading";
    EXPECT_TRUE(car->GetComponent<TevosCarController>()->enabled());
    EXPECT_TRUE(health().enabled());
    for (const Ref<NitroSystem>& nitro : nitros) {
        EXPECT_TRUE(nitro->enabled()) << "the controller was on first, so the nitro stays on";
    }
    // The survival set-up writes this volume, whereas the lap race leaves the one from the scene.
    EXPECT_FLOAT_EQ(car->GetComponent<AudioSource>()->volume, 0.2f);
    EXPECT_TRUE(car->transform().Find("Carrozzeria/Addons")->gameObject().activeSelf());
    EXPECT_EQ(m.round, 1);
    EXPECT_EQ(m.CurrentMoney, 10);
    EXPECT_EQ(m.spawn, RaceManager::Countdown);
    EXPECT_EQ(hudText("Mask/RoundCounter").text, "1");
    EXPECT_EQ(hudText("EnemyCountBackground/enemyCount").text, "0");
    EXPECT_EQ(m.addHighScoreURL, "/PHP/AddHighScore.php") << "no base address set in this test";
}

TEST_F(SurvivalMatchTest, TheScoreAddressIsTheBaseAddressAndThePath) {
    // Has to come before the manager is made: the address is put together on construction, and
    // nothing else is called on the object before the check.
    WebService::SetBaseUrl("https://scores.example:8443");
    RaceManager made;
    EXPECT_EQ(made.addHighScoreURL, "https://scores.example:8443/PHP/AddHighScore.php");
}

TEST_F(SurvivalMatchTest, WithoutAHudTheManagerRunsNoMatch) {
    Build("{}", 2, false);
    // Longer than both the 5 s before the first round and the 10 s of the idle timeout, so a match
    // that ran after all would show through enemies or a lost car.
    Seconds(12.0f);
    EXPECT_FALSE(manager().matchRunning());
    EXPECT_TRUE(car.IsSet());
    EXPECT_EQ(CountNamed(kEnemyName), 0);
    EXPECT_FALSE(car->GetComponent<TevosCarController>()->enabled());
}

// ---- idle timeout -------------------------------------------------------------------------------

TEST_F(SurvivalMatchTest, StandingInTheBoxOnXAndHeightCountsDown) {
    // One way of moving and whether the manager still takes the car as standing.
    struct Case {
        const char* name;
        Vector3 step;  // moved by this once a second
        bool idle;
    };
    // One unit a second is well over a NoMoveSensibility of 0.3, yet movement along z does not
    // count: only x and height reset the countdown.
    const Case cases[] = {{"along z", {0.0f, 0.0f, 1.0f}, true},
                          {"along x", {1.0f, 0.0f, 0.0f}, false},
                          {"upwards", {0.0f, 1.0f, 0.0f}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel is shared with the round messages, so the first round is put off beyond the
        // end of the test.
        Build(R"({"RoundDelay": 100})");
        GameObject& panel = hud("InGameMessages");
        Text& message = hudText("InGameMessages/InGameMessagesText");
        for (int frame = 1; frame <= 505; ++frame) {  // to 10.1 s
            // A step is 0.02 s, so every 50th frame is one second.
            if (frame % 50 == 0) car->transform().SetPosition(car->transform().position() + c.step);
            world.Step(kDt);
            if (!c.idle) continue;
            if (frame == 245) {
                EXPECT_FALSE(panel.activeSelf()) << "4.9 s";
            }
            if (frame == 255) {
                // The remaining time is shown as the next whole second: at 5.1 s there are 4.9 s
                // left and it reads 5, at 6.1 s it reads 4, and at 9.9 s it reads 1. The two
                // spaces before the number are part of the text.
                EXPECT_TRUE(panel.activeSelf());
                EXPECT_TRUE(message.enabled());
                EXPECT_EQ(message.text, "GAME OVER IN  5");
            }
            if (frame == 305) {
                EXPECT_EQ(message.text, "GAME OVER IN  4");
            }
            if (frame == 495) {
                EXPECT_EQ(message.text, "GAME OVER IN  1");
                EXPECT_GT(health().health.currentVal, 0.0f) << "9.9 s";
            }
        }
        // At 10 s the countdown sets the health to 0, and the match then ends by the usual death
        // test, which also hides the message panel.
        if (c.idle) {
            EXPECT_TRUE(manager().gameOverStarted) << "the health went to 0 at 10 s";
            EXPECT_FALSE(panel.activeSelf());
        } else {
            EXPECT_FLOAT_EQ(health().health.currentVal, 100.0f);
            EXPECT_FALSE(manager().gameOverStarted);
        }
        world.Clear();
    }
}

TEST_F(SurvivalMatchTest, LeavingTheBoxHidesTheCountdownButNotTheRoundMessage) {
    struct Case {
        const char* name;
        const char* overrides;
        float leaveAt;
        bool shownAfter;
        const char* text;
    };
    // In the first case the round message is on the panel when the car moves, and it must stay. In
    // the second the countdown is: with NoMoveTime 3 and 1.5 s gone, the 1.5 s left read as 2.
    const Case cases[] = {
        {"round message", R"({"RoundDelay": 1})", 2.0f, true, "STARTING ROUND 1"},
        {"idle countdown", R"({"RoundDelay": 100, "NoMoveTime": 3})", 1.5f, false, "GAME OVER IN  2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.overrides);
        Seconds(c.leaveAt);
        GameObject& panel = hud("InGameMessages");
        ASSERT_TRUE(panel.activeSelf());
        // Two units along x leave the box at once.
        car->transform().SetPosition(car->transform().position() + Vector3(2.0f, 0.0f, 0.0f));
        world.Step(kDt);
        EXPECT_EQ(panel.activeSelf(), c.shownAfter);
        // Hiding the countdown only switches the panel off; its last text remains.
        EXPECT_EQ(hudText("InGameMessages/InGameMessagesText").text, c.text);
        // In both cases the countdown starts again from its full time.
        EXPECT_FLOAT_EQ(manager().NoMoveCountDown, manager().NoMoveTime);
        world.Clear();
    }
}

// ---- save and exit, resume ----------------------------------------------------------------------

TEST_F(SurvivalMatchTest, SaveAndExitWritesTheRoundInProgressAndShowsNoResult) {
    SaveSystem::SavePlayer(Profile(100, false, ""));
    // Arena 2 instead of 0, so that the saved arena cannot be right by chance.
    Build(R"({"debugCountdown": false, "RoundDelay": 0.5, "ArenaId": 2})");
    ASSERT_TRUE(StepUntil([this] { return manager().spawn == RaceManager::Round; }));
    DestroyEnemies();
    // Clearing round 1 leads on to round 2, and saving while its cars are still spawning shows
    // that the round in progress is stored, not the last one finished.
    ASSERT_TRUE(
        StepUntil([this] { return manager().round == 2 && manager().spawn == RaceManager::Spawning; }));
    RaceManager& m = manager();
    // As the pause menu's save and exit does it.
    m.notQuitted = false;
    // The panel is switched on before it is told to load, and the load is already under way when
    // the match is saved.
    hud("LoadingMenu").SetActive(true);
    loadingPanel().LoadLevel(names::kMenuScene);
    m.saveAndExit();
    m.saveAndExit();  // a second press saves again and does nothing more
    EXPECT_FALSE(car->activeSelf());
    const std::optional<GameDataSave> saved = GameSaveSystem::LoadGame();
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->currentArena, 2);
    EXPECT_EQ(saved->currentRound, 2);
    // The counter runs one behind the round: 1 in round 2, and 2 in round 3 as in the resumed
    // match.
    EXPECT_EQ(saved->currentContatore, 1);
    EXPECT_FLOAT_EQ(saved->timer, m.timer);
    world.Step(kDt);
    // The switched-off car ends the match here as well, but no result panel may appear over the
    // loading screen.
    EXPECT_TRUE(m.gameOverStarted);
    EXPECT_FALSE(hud("GameOver").activeSelf());
    world.Step(kDt);
    EXPECT_FALSE(car.IsSet()) << "the switched-off car does not follow the menu load";
    ASSERT_TRUE(StepUntil([] { return SceneManager::ActiveSceneName() == names::kMenuScene; }, 10.0f));
    // Saving is not finishing: the credits of the match are not paid.
    EXPECT_EQ(SaveSystem::LoadPlayer()->Money, 100);
    EXPECT_TRUE(GameSaveSystem::LoadGame().has_value()) << "the resume file stays for the resume button";
}

TEST_F(SurvivalMatchTest, TheResumedMatchRestartsItsRoundAfterTheCountdownWithItsTimerAndCounter) {
    SaveSystem::SavePlayer(Profile(100, false, ""));
    GameSaveSystem::SaveGame(GameDataSave(0, 3, 2, 42.5f));
    Build(R"({"debugCountdown": false})");
    RaceManager& m = manager();
    EXPECT_EQ(m.round, 3);
    EXPECT_EQ(m.contatore, 2);
    // Build has already run one step, so the clock is one step past the saved time.
    EXPECT_NEAR(m.timer, 42.5f + kDt, 1e-4f);
    // The resume data holds arena, round, counter and timer but no credits, so a resumed match
    // begins with the same 10 as a new one.
    EXPECT_EQ(m.CurrentMoney, 10);
    EXPECT_FALSE(GameSaveSystem::LoadGame().has_value()) << "the resume file is deleted";
    // LoadGame returning nothing does not by itself prove that the file is gone, so the path is
    // checked too.
    EXPECT_FALSE(std::filesystem::exists(GameSaveSystem::GamePath()));
    EXPECT_EQ(hudText("Mask/RoundCounter").text, "3");
    // The two waits lie on either side of the 5 s RoundDelay: still counting down at 4.9 s,
    // spawning at 5.1 s. A resumed round gets the full countdown.
    Seconds(4.9f);
    EXPECT_EQ(m.spawn, RaceManager::Countdown);
    Seconds(0.2f);
    EXPECT_EQ(m.spawn, RaceManager::Spawning);
    EXPECT_EQ(hudText("InGameMessages/InGameMessagesText").text, "STARTING ROUND 3");
    EXPECT_FALSE(hud("GameOver").activeSelf());
}

TEST_F(SurvivalMatchTest, ADamagedResumeFileStartsANewMatch) {
    // The manager has to treat unreadable data like no data: round 1, counter 0 and a clock that
    // starts from zero.
    WriteGarbage(GameSaveSystem::GamePath());
    Build(R"({"debugCountdown": false})");
    EXPECT_TRUE(manager().matchRunning());
    EXPECT_EQ(manager().round, 1);
    EXPECT_EQ(manager().contatore, 0);
    EXPECT_NEAR(manager().timer, kDt, 1e-5f);
}

TEST_F(SurvivalMatchTest, ACarSwitchedOffDuringTheMatchIsRemovedAtItsEnd) {
    Build(R"({"debugCountdown": false})");
    Seconds(1.0f);
    car->SetActive(false);  // as the fall-out check does it in survival
    // Several steps, because the match ends in one and the car is removed in a later one.
    Seconds(0.1f);
    EXPECT_TRUE(manager().gameOverStarted);
    EXPECT_FALSE(car.IsSet());
}

// ---- the death test and the power-ups --------------------------------------------------------

TEST_F(SurvivalMatchTest, ALethalHitUnderArmourDoesNotEndTheMatchAndOneAfterItDoes) {
    // debugCountdown has to be false here: the car stands for more than 10 s, and the idle timeout
    // would otherwise end the match without any hit.
    Build(R"({"debugCountdown": false})");
    // An armour as its pick-up grants it, joining the world long after the manager, and "Fire1"
    // held from the player's table.
    auto& input = *GameObject::Find(names::kRaceManager)->GetComponent<InputManager>();
    // Switched off so that the component does not write its own reading over the value set next.
    input.SetEnabled(false);
    input.Fire1 = 1.0f;
    GameObject& body = car->transform().Find("Carrozzeria")->gameObject();
    body.GetComponent<PUManager>()->funcPU = true;
    auto& armour = body.AddComponent<CorazzaPowerUP>();
    armour.ammo = 1;
    auto effect = std::make_shared<Template>();
    effect->name = "FX_Shield";
    effect->prototype = std::make_unique<GameObject>("FX_Shield");
    armour.effetto = effect;
    Seconds(0.1f);
    // The armour must be in use before the first hit, or the loop would test an unprotected car.
    ASSERT_TRUE(armour.shotted);

    // The armour has to refill the health before the manager tests it within the same step. It
    // joined after the manager, so running in order of joining would let the manager see 0 first.
    // Three hits show that the protection lasts and is not used up by one.
    for (int hit = 0; hit < 3; ++hit) {
        health().health.SetCurrentVal(0.0f);  // a lethal hit in this frame's physics
        world.Step(kDt);
        EXPECT_FALSE(manager().gameOverStarted) << "hit " << hit;
        EXPECT_FLOAT_EQ(health().health.CurrentVal(), 100.0f);
    }
    // Longer than the armour lasts. Its component must be gone before the last hit, which then
    // meets the bare health.
    Seconds(10.5f);
    ASSERT_EQ(body.GetComponent<CorazzaPowerUP>(), nullptr);
    health().health.SetCurrentVal(0.0f);
    world.Step(kDt);
    EXPECT_TRUE(manager().gameOverStarted) << "without the armour the same hit ends the match";
}

}  // namespace
