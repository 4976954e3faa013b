#include "match/RaceManagerRacer.h"

#include "cars/Driving/TevosCarController.h"
#include "cars/PlayerScript/Health.h"
#include "common/Names.h"
#include "frontend/Menu/LoadMen.h"
#include "match/MatchSetup.h"
#include "platform/core/Log.h"
#include "platform/data/SceneManager.h"

using namespace platform;

CARCOMBAT_COMPONENT(RaceManagerRacer);

namespace {

constexpr int kStartMoney = 10;

/// The lap race's place in the survival managers' table: the one-player survival's.
constexpr SurvivalRounds::Rules kRules{.roundMessageSeconds = 3.0f,
                                       .randomFromRoundSix = true,
                                       .moneyPerRound = 10,
                                       .timeBonusDivisor = 4,
                                       .scorePost = &WebService::AddHighScore};

using match::SetText;
using match::Show;

/// The first text on the panel or below it, hidden ones included.
Text* FirstText(const Ref<GameObject>& panel) {
    GameObject* o = panel.Get();
    return o != nullptr ? o->GetComponentInChildren<Text>(true) : nullptr;
}

}  // namespace

RaceManagerRacer::RaceManagerRacer() : SinglePlayerRounds(kRules) {}

std::string RaceManagerRacer::RaceResultText(int rounds, int minutes, int seconds, int credits) {
    return "GAME OVER\n" + ResultText(rounds, minutes, seconds, credits);
}

// ---- set-up -------------------------------------------------------------------------------------

void RaceManagerRacer::Start() {
    GameObject* car = GameObject::FindWithTag(names::kPlayer);
    GameObject* hud = GameObject::Find(names::kUI);
    Health* health = car != nullptr ? car->GetComponent<Health>() : nullptr;
    if (health == nullptr || hud == nullptr) {
        // Nothing to race with: the manager only marks the mode of this scene.
        LogWarning(Describe() + ": " +
                   (car == nullptr   ? "no active car tagged \"Player\""
                    : hud == nullptr ? "no HUD \"_UI\""
                                     : "the car tagged \"Player\" has no Health") +
                   "; no lap race runs in this scene");
        return;
    }
    running_ = true;
    notQuitted = true;
    // The race never writes a resume file, but one left by a survival match is read and deleted.
    ReadResumeFile();
    gameOverStarted = false;
    countdown = RoundDelay;
    spawn = Countdown;

    gameOverT = FirstText(gameOverI);
    inGameMessage = FirstText(inGameI);
    roundCounter = match::HudBinder(*hud, *this).Label("Mask/RoundCounter");

    SetText(enemyCount, "0");
    player = car;
    setUpCar_ = car;
    car->SetActive(true);
    if (Transform* addons = car->transform().Find("Carrozzeria/Addons")) {
        addons->gameObject().SetActive(false);
        addons->gameObject().SetActive(true);
    }
    SetText(roundCounter, std::to_string(round));
    if (GameObject* start = playerSpawn.Get()) {
        car->transform().SetPosition(start->transform().position());
    } else {
        LogWarning(Describe() + ": no playerSpawn; the car starts where it is");
    }
    // The scene's own car: its nitro and sound are as the scene set them.
    if (auto* controller = car->GetComponent<TevosCarController>()) controller->SetEnabled(true);
    health->SetEnabled(true);

    CurrentMoney = kStartMoney;
    DynamicObjects.clear();
    lastPosition = car->transform().position();
    NoMoveCountDown = NoMoveTime;
}

// ---- the frame step -----------------------------------------------------------------------------

void RaceManagerRacer::Update() {
    if (!running_ || gameOverStarted) return;
    if (FindLiveCar()) StepLive();
}

void RaceManagerRacer::LateUpdate() {
    if (!running_ || gameOverStarted) return;
    if (!FindLiveCar()) StartCoroutine(gameOver(), "gameOver");
}

// ---- the end of the race ------------------------------------------------------------------------

Routine RaceManagerRacer::gameOver() {
    // The one entry for both starts (this manager's frame step, the lap system): only the first runs.
    if (gameOverStarted) co_return;
    gameOverStarted = true;
    if (GameObject* car = player.Get()) Destroy(car);
    if (GameObject* car = setUpCar_.Get()) Destroy(car);
    const int t = SettleTime();
    DestroyEnemies();

    if (notQuitted) {
        Show(gameOverI, true);
        if (Text* text = gameOverT.Get()) {
            text->SetEnabled(true);
            text->text = RaceResultText(round - 1, minutes, seconds, CurrentMoney);
        }
        co_await Seconds(match::kResultSeconds);
        Show(gameOverI, false);
        Show(loadingScreen, true);
        PayCredits(t);
    }

    LoadMen* loader = loadingScreen ? loadingScreen->GetComponent<LoadMen>() : nullptr;
    if (loader != nullptr && loader->loading()) {
        LogWarning(Describe() + ": a load is under way; \"Main Menù\" is not loaded again");
        co_return;
    }
    // Loaded here, not by the panel: the panel only holds the load and shows no progress for it.
    std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync(names::kOldMenuScene);
    if (loader != nullptr) {
        loader->op = operation;
    } else {
        LogError(Describe() + ": no loading panel with LoadMen; the menu is loaded without it");
    }
    while (!operation->isDone()) co_await NextFrame{};
}

Routine RaceManagerRacer::LoadMainMenu() {
    const std::shared_ptr<AsyncOperation> operation = SceneManager::LoadSceneAsync(names::kOldMenuScene);
    while (!operation->isDone()) co_await NextFrame{};
}
