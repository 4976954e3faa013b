/*
 * Sets up a survival match, steps it each frame and ends it. Start finds the car and the HUD and
 * fills the fields that the shared round code works on; running_ is set only when both are usable,
 * and LateUpdate does nothing without it. LateUpdate hands frames with a live car to StepLive. Car
 * loss and exitToGarage both lead to gameOver, and gameOverStarted keeps the second of them from
 * starting it again.
 */
#include "match/RaceManager.h"

#include "cars/PlayerScript/Health.h"
#include "common/Names.h"
#include "match/MatchSetup.h"
#include "platform/core/Log.h"

using namespace platform;

CARCOMBAT_COMPONENT(RaceManager);

namespace {

constexpr int kStartMoney = 10;

/// The single-player survival's place in the survival managers' table.
constexpr SurvivalRounds::Rules kRules{.roundMessageSeconds = 3.0f,
                                       .randomFromRoundSix = true,
                                       .moneyPerRound = 10,
                                       .timeBonusDivisor = 4,
                                       .scorePost = &WebService::AddHighScore};

using match::SetText;
using match::Show;

}  // namespace

RaceManager::RaceManager() : SinglePlayerRounds(kRules) {}

// ---- set-up -------------------------------------------------------------------------------------

void RaceManager::Start() {
    GameObject* car = GameObject::FindWithTag(names::kPlayer);
    GameObject* hud = GameObject::Find(names::kUI);
    Health* health = car != nullptr ? car->GetComponent<Health>() : nullptr;
    if (health == nullptr || hud == nullptr) {
        // Nothing to run a match with: the manager only marks the mode of this scene.
        LogWarning(Describe() + ": " +
                   (car == nullptr   ? "no active car tagged \"Player\""
                    : hud == nullptr ? "no HUD \"_UI\""
                                     : "the car tagged \"Player\" has no Health") +
                   "; no survival match runs in this scene");
        return;
    }
    running_ = true;
    notQuitted = true;

    // Read before the HUD is filled, so the round label shows the round as it stands after the
    // read.
    ReadResumeFile();
    gameOverStarted = false;
    countdown = RoundDelay;
    spawn = Countdown;

    player = car;
    setUpCar_ = car;
    match::ReadyPlayerCar<match::PlayerOne>(*car, playerSpawn.Get(), *this);

    CurrentMoney = kStartMoney;
    DynamicObjects.clear();
    // Taken after ReadyPlayerCar has placed the car, so the idle check measures from the start
    // position and not from where the car came in.
    lastPosition = car->transform().position();
    NoMoveCountDown = NoMoveTime;

    // Has to come before the SetText calls below, since it finds the labels they write to.
    BindHud(*hud);
    SetText(roundCounter, std::to_string(round));
    SetText(enemyCount, "0");
}

void RaceManager::BindHud(GameObject& hud) {
    const match::HudBinder ui(hud, *this);
    enemyCount = ui.Label("EnemyCountBackground/enemyCount");
    gameOverI = ui.Object("GameOver");
    inGameI = ui.Object("InGameMessages");
    loadingScreen = ui.Object("LoadingMenu");
    gameOverText = ui.Object("GameOver/GameOverText");
    roundCounter = ui.Label("Mask/RoundCounter");
    inGameMessage = ui.Label("InGameMessages/InGameMessagesText");
    // Depends on the gameOverText lookup above; without that object the text reference is null.
    gameOverT = gameOverText ? gameOverText->GetComponent<Text>() : nullptr;
    gameOverHeader = ui.Object("GameOver/GameOver");
}

// ---- the match step -----------------------------------------------------------------------------

void RaceManager::LateUpdate() {
    if (!running_) return;
    if (!FindLiveCar()) {
        if (!gameOverStarted) {
            // gameOver does not set this flag itself, so each place that starts it sets the flag
            // first.
            gameOverStarted = true;
            StartCoroutine(gameOver(), "gameOver");
        }
        return;
    }
    if (gameOverStarted) return;  // the pause menu's exit ended the match
    StepLive();
}

// ---- the end of the match -----------------------------------------------------------------------

void RaceManager::exitToGarage() {
    // The pause menu zeroes the car's health before this call; with the flag set here, the next
    // LateUpdate finds a dead car but starts no second ending.
    if (gameOverStarted) return;
    gameOverStarted = true;
    StartCoroutine(gameOver(), "gameOver");
}

Routine RaceManager::gameOver() {
    if (GameObject* car = player.Get()) Destroy(car);
    // The car taken at set-up goes too when it was switched off, so it cannot follow the menu load.
    if (GameObject* car = setUpCar_.Get()) Destroy(car);
    const int t = SettleTime();
    DestroyEnemies();

    if (notQuitted) {
        Show(gameOverI, true);
        if (Text* text = gameOverT.Get()) text->SetEnabled(true);
        Show(gameOverText, true);
        Show(gameOverHeader, true);
        // The current round is not cleared yet, so a car lost in round 4 is reported with 3
        // rounds.
        SetText(gameOverT, ResultText(round - 1, minutes, seconds, CurrentMoney));
        co_await Seconds(match::kResultSeconds);
        Show(gameOverI, false);
        Show(loadingScreen, true);
        // t was fixed before the wait, so the time spent on the result screen cannot change it.
        PayCredits(t);
    }
    match::LoadMenu(*this, loadingScreen.Get());
}

Routine RaceManager::LoadMainMenu() {
    return match::LoadMainMenuScene();
}
