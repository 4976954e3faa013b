#include "match/RaceManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "cars/PlayerScript/Health.h"
#include "common/Names.h"
#include "frontend/Data/GameSaveSystem.h"
#include "frontend/Data/SaveFile.h"
#include "match/MatchSetup.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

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

/// The saved match, or none: no resume file, a record of the other kind, or a file that cannot
/// be read (which starts a new match).
std::optional<GameDataSave> ReadResumeFile(const RaceManager& manager) {
    try {
        return GameSaveSystem::LoadGame();
    } catch (const SaveLoadError& e) {
        LogWarning(manager.Describe() + ": the resume file cannot be read (" + e.what() +
                   "); a new match starts");
        return std::nullopt;
    }
}

using match::AddClamped;
using match::SetText;
using match::Show;

}  // namespace

RaceManager::RaceManager() : SurvivalRounds(kRules) {}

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

    const std::optional<GameDataSave> resume = ReadResumeFile(*this);
    if (resume) {
        round = std::max(resume->currentRound, 1);
        contatore = std::max(resume->currentContatore, 0);
        timer = std::isfinite(resume->timer) && resume->timer > 0.0f ? resume->timer : 0.0f;
        GameSaveSystem::deleteSave();
    } else {
        timer = 0.0f;
        round = 1;
    }
    gameOverStarted = false;
    countdown = RoundDelay;
    spawn = Countdown;

    player = car;
    setUpCar_ = car;
    match::ReadyPlayerCar<match::PlayerOne>(*car, playerSpawn.Get(), *this);

    CurrentMoney = kStartMoney;
    DynamicObjects.clear();
    lastPosition = car->transform().position();
    NoMoveCountDown = NoMoveTime;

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
    gameOverT = gameOverText ? gameOverText->GetComponent<Text>() : nullptr;
    gameOverHeader = ui.Object("GameOver/GameOver");
}

// ---- the match step -----------------------------------------------------------------------------

Health* RaceManager::CarHealth() const {
    GameObject* car = player.Get();
    return car != nullptr ? car->GetComponent<Health>() : nullptr;
}

void RaceManager::LateUpdate() {
    if (!running_) return;
    player = GameObject::FindWithTag(names::kPlayer);
    const Health* health = CarHealth();
    const bool alive = health != nullptr && health->health.currentVal >= match::kAliveHealth;
    if (!alive) {
        if (!gameOverStarted) {
            gameOverStarted = true;
            StartCoroutine(gameOver(), "gameOver");
        }
        return;
    }
    if (gameOverStarted) return;  // the pause menu's exit ended the match
    if (debugCountdown) checkPosition();
    const float dt = Time::deltaTime();
    timer += dt;
    StepRounds(dt);
}

void RaceManager::checkPosition() {
    GameObject* car = player.Get();
    if (car == nullptr) return;
    const IdleTick tick = IdleStep(car->transform().position(), lastPosition, NoMoveCountDown, NoMoveTime,
                                   NoMoveSensibility, Time::deltaTime());
    if (tick.moved) {
        if (tick.wasCounting && !used) Show(inGameI, false);
        return;
    }
    if (tick.showCount) ShowMessage(inGameI, inGameMessage, IdleText(tick.whole));
    if (tick.expired) {
        Show(inGameI, false);
        if (Health* health = CarHealth()) health->health.SetCurrentVal(0.0f);
    }
}

// ---- the round routine --------------------------------------------------------------------------

void RaceManager::BeginRound() {
    ShowMessage(inGameI, inGameMessage, "STARTING ROUND " + std::to_string(round));
    used = true;
}

void RaceManager::EndRoundMessage() {
    used = false;
    Show(inGameI, false);
}

void RaceManager::RoundCleared() {
    SurvivalRounds::RoundCleared();
    contatore = AddClamped(contatore, 1);
}

// ---- the end of the match -----------------------------------------------------------------------

void RaceManager::exitToGarage() {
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
        SetText(gameOverT, ResultText(round - 1, minutes, seconds, CurrentMoney));
        co_await Seconds(match::kResultSeconds);
        Show(gameOverI, false);
        Show(loadingScreen, true);
        PayCredits(t);
    }
    match::LoadMenu(*this, loadingScreen.Get());
}

Routine RaceManager::LoadMainMenu() {
    return match::LoadMainMenuScene();
}

// ---- save and exit ------------------------------------------------------------------------------

void RaceManager::saveAndExit() {
    GameSaveSystem::SaveGame(GameDataSave(ArenaId, round, contatore, timer));
    player = GameObject::FindWithTag(names::kPlayer);
    if (GameObject* car = player.Get()) car->SetActive(false);
}
