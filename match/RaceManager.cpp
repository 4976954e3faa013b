#include "match/RaceManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "accounts/Login/WebService.h"
#include "cars/EnemyScript/Spawn.h"
#include "cars/PlayerScript/Health.h"
#include "common/Names.h"
#include "frontend/Data/GameSaveSystem.h"
#include "frontend/Data/SaveFile.h"
#include "match/MatchSetup.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/net/Web.h"

using namespace platform;

CARCOMBAT_COMPONENT(RaceManager);

namespace {

/// Length of the "STARTING ROUND " message.
constexpr float kRoundMessageSeconds = 3.0f;
/// Time a spawn point is kept on for one request.
constexpr float kRequestSeconds = 0.1f;
/// Time after a round's spawning before enemies are counted.
constexpr float kCheckDelay = 1.0f;
/// Every enemy car carries its tag twice: on its root and on its body "Carrozzeria".
constexpr std::size_t kTagsPerEnemy = 2;
constexpr int kBossEvery = 5;
constexpr int kStartMoney = 10;
constexpr int kMoneyPerRound = 10;

using match::AddClamped;
using match::SetText;
using match::Show;

template <class Point>
Point* PointOf(const Ref<GameObject>& point) {
    GameObject* o = point.Get();
    return o != nullptr ? o->GetComponent<Point>() : nullptr;
}

/// Hands a still pending request to the web client when the routine that awaits it ends early
/// (its scene unloaded), so the call goes on to the service instead of being cancelled.
class DetachWhenAbandoned {
public:
    explicit DetachWhenAbandoned(WebRequest& request) : request_(request) {}
    ~DetachWhenAbandoned() {
        if (!request_.IsDone()) request_.Detach();
    }
    DetachWhenAbandoned(const DetachWhenAbandoned&) = delete;
    DetachWhenAbandoned& operator=(const DetachWhenAbandoned&) = delete;

private:
    WebRequest& request_;
};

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

}  // namespace

RaceManager::RaceManager() : addHighScoreURL(WebService::Address(WebService::AddHighScore)) {}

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

int RaceManager::UsableSpawnPoints() const {
    return std::clamp(numberOfSpawnPoint, 0, static_cast<int>(spawnPoints.size()));
}

void RaceManager::Update() {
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

    if (spawn == Round && checkCountdown <= 0.0f) {
        const std::size_t tagged = GameObject::FindGameObjectsWithTag(names::kEnemy).size();
        const int left = static_cast<int>(std::min<std::size_t>(tagged / kTagsPerEnemy, INT_MAX));
        SetText(enemyCount, std::to_string(left));
        if (left > 0) return;
        spawn = Countdown;
        CurrentMoney = AddClamped(CurrentMoney, static_cast<long long>(kMoneyPerRound) * round);
        round = AddClamped(round, 1);
        SetText(roundCounter, std::to_string(round));
        contatore = AddClamped(contatore, 1);
        countdown = RoundDelay;
    } else {
        checkCountdown -= dt;
    }

    if (countdown <= 0.0f && spawn == Countdown) {
        const int points = UsableSpawnPoints();
        for (int i = 0; i < points; ++i) {
            if (Spawn* s = PointOf<Spawn>(spawnPoints[static_cast<std::size_t>(i)])) s->SetEnabled(false);
        }
        StartCoroutine(SpawnRound(), "SpawnRound");
    } else {
        countdown -= dt;
    }
}

void RaceManager::ShowMessage(const std::string& text) {
    Show(inGameI, true);
    if (Text* t = inGameMessage.Get()) {
        t->SetEnabled(true);
        t->text = text;
    }
}

void RaceManager::checkPosition() {
    GameObject* car = player.Get();
    if (car == nullptr) return;
    const Vector3 p = car->transform().position();
    const float s = NoMoveSensibility;
    // The box is on x and height: driving straight along z alone still counts as standing.
    const bool inside = lastPosition.x - s < p.x && p.x < lastPosition.x + s && lastPosition.y - s < p.y &&
                        p.y < lastPosition.y + s;
    if (!inside) {
        if (NoMoveCountDown < NoMoveTime && !used) Show(inGameI, false);
        lastPosition = p;
        NoMoveCountDown = NoMoveTime;
        return;
    }
    NoMoveCountDown -= Time::deltaTime();
    const float whole = std::trunc(NoMoveCountDown);
    if (whole >= 0.0f && whole <= 4.0f) {
        ShowMessage("GAME OVER IN  " + std::to_string(static_cast<int>(whole) + 1));
    }
    if (NoMoveCountDown <= 0.0f) {
        Show(inGameI, false);
        if (Health* health = CarHealth()) health->health.SetCurrentVal(0.0f);
    }
}

// ---- the round routine --------------------------------------------------------------------------

int RaceManager::NormalRoundCars(int round, int perRound) {
    if (round >= 6) return Random::Range(3, 7);
    const long long cars = static_cast<long long>(round) * perRound;
    return static_cast<int>(std::clamp<long long>(cars, INT_MIN, INT_MAX));
}

Routine RaceManager::SpawnRound() {
    spawn = Spawning;
    ShowMessage("STARTING ROUND " + std::to_string(round));
    used = true;
    co_await Seconds(kRoundMessageSeconds);
    used = false;
    Show(inGameI, false);

    const int points = UsableSpawnPoints();
    if (round % kBossEvery != 0) {
        const int cars = std::min(NormalRoundCars(round, enemysPerRound), points);
        for (int i = 0; i < cars; ++i) {
            const Ref<Spawn> point = PointOf<Spawn>(spawnPoints[static_cast<std::size_t>(i % points)]);
            if (!point) continue;
            point->SetEnabled(true);
            point->spawnValue = true;
            co_await Seconds(kRequestSeconds);
            if (Spawn* p = point.Get()) p->SetEnabled(false);
        }
    } else {
        const int bosses = std::min(round / kBossEvery, points);
        for (int i = 0; i < bosses; ++i) {
            const Ref<SpawnBoss> point =
                PointOf<SpawnBoss>(spawnPoints[static_cast<std::size_t>(i % points)]);
            if (point) {
                point->SetEnabled(true);
                point->spawnValue = true;
                co_await Seconds(kRequestSeconds);
                if (SpawnBoss* p = point.Get()) p->SetEnabled(false);
            }
            // The pause follows the first boss, and with two points every boss; a single point
            // pauses after its boss as well.
            if (points <= 1 || i % (points - 1) == 0) {
                co_await Seconds(static_cast<float>(spawnDelay));
                for (int j = 0; j < UsableSpawnPoints(); ++j) {
                    if (auto* b = PointOf<SpawnBoss>(spawnPoints[static_cast<std::size_t>(j)]))
                        b->SetEnabled(false);
                }
            }
        }
    }

    RemakeProps();
    spawn = Round;
    checkCountdown = kCheckDelay;
}

void RaceManager::RemakeProps() {
    if (round > 1) {
        for (const Ref<GameObject>& prop : DynamicObjects) {
            if (GameObject* o = prop.Get()) Destroy(o);
        }
    }
    const int count = std::clamp(DynamicNum, 0, static_cast<int>(DynamicPosition.size()));
    if (count > 0 && !DynamicPrefab) {
        LogOnce(LogLevel::Warning, "survival-no-prop|" + gameObject().Path(),
                Describe() + ": no DynamicPrefab; the round props are not made");
        return;
    }
    Transform* folder = DynamicFolder ? &DynamicFolder->transform() : nullptr;
    for (int j = 0; j < count; ++j) {
        GameObject* at = DynamicPosition[static_cast<std::size_t>(j)].Get();
        if (at == nullptr) continue;
        GameObject& prop = Instantiate(DynamicPrefab, folder);
        prop.transform().SetPosition(at->transform().position());
        DynamicObjects.emplace_back(&prop);
    }
}

// ---- the end of the match -----------------------------------------------------------------------

void RaceManager::exitToGarage() {
    if (gameOverStarted) return;
    gameOverStarted = true;
    StartCoroutine(gameOver(), "gameOver");
}

std::string RaceManager::ResultText(int rounds, int minutes, int seconds, int credits) {
    return "YOU SURVIVED " + std::to_string(rounds) + " ROUNDS AND " + std::to_string(minutes) + "' & " +
           std::to_string(seconds) + "''\n YOU EARNED " + std::to_string(credits) + " CREDITS";
}

Routine RaceManager::gameOver() {
    if (GameObject* car = player.Get()) Destroy(car);
    // The car taken at set-up goes too when it was switched off, so it cannot follow the menu load.
    if (GameObject* car = setUpCar_.Get()) Destroy(car);
    const int t = match::WholeSeconds(timer);
    seconds = t % 60;
    CurrentMoney = AddClamped(CurrentMoney, t / 4);
    minutes = t / 60;
    for (GameObject* enemy : GameObject::FindGameObjectsWithTag(names::kEnemy)) Destroy(enemy);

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
    LoadMenu();
}

void RaceManager::PayCredits(int wholeSeconds) {
    match::UpdatePlayerRecord(*this, [&](DataSave& record) {
        record.Money = AddClamped(record.Money, CurrentMoney);
        if (record.logged)
            StartCoroutine(AddHighScore(record.username, round - 1, wholeSeconds), "AddHighScore");
    });
}

void RaceManager::LoadMenu() {
    match::LoadMenu(*this, loadingScreen.Get());
}

Routine RaceManager::AddHighScore(std::string username, int rounds, int seconds) {
    WebRequest www =
        SendWebFormCall(WebService::AddHighScore, addHighScoreURL, {username, rounds, seconds, ArenaName});
    const DetachWhenAbandoned keepSending(www);
    co_await www;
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
