/*
 * Drives a survival match for two cars on top of the round cycle inherited from SurvivalRounds.
 * Start finds the cars, readies them and binds both HUDs; the frame steps do nothing until it has
 * set running_. Update measures idling and advances the clock and the rounds, then LateUpdate
 * turns a dead or switched-off car into a died flag, which BeginRound reads to revive it. Steps
 * common to both players take a Side, a bundle of references into the manager's own fields.
 * gameOver raises gameOverStarted, which stops both frame steps, and leads on to the menu.
 */
#include "match/MP_RaceManager.h"

#include "common/Names.h"
#include "match/MatchSetup.h"
#include "platform/core/Log.h"
#include "platform/core/Time.h"

using namespace platform;

CARCOMBAT_COMPONENT(MP_RaceManager);

namespace {

/// Player one comes back with this health; player two with its own maxVal.
constexpr float kReviveHealth = 100.0f;
constexpr int kStartMoney = 10;
/// Player one drives with the game pad in the split-screen modes.
constexpr int kGamePad = 4;
/// Player two starts and comes back turned round, facing the arena from its start.
const Vector3 kPlayerTwoTurn{0.0f, 180.0f, 0.0f};

/// The two-player survival's place in the survival managers' table.
constexpr SurvivalRounds::Rules kRules{.roundMessageSeconds = 5.0f,
                                       .randomFromRoundSix = false,
                                       .moneyPerRound = 6,
                                       .timeBonusDivisor = 5,
                                       .scorePost = &WebService::AddHighScore_mp};

using match::SetText;
using match::Show;

// Both revivals call this after switching the car on, so the add-ons go through a fresh off and on
// below an active car. A car without this path is left as it is.
void SwitchAddonsOffAndOn(GameObject& car) {
    if (Transform* addons = car.transform().Find("Carrozzeria/Addons")) {
        addons->gameObject().SetActive(false);
        addons->gameObject().SetActive(true);
    }
}

// Sets the position only, so a caller that wants a certain heading must set it afterwards. With no
// start point the car comes back where it dropped out.
void MoveTo(GameObject& car, const Ref<GameObject>& point) {
    if (GameObject* start = point.Get()) car.transform().SetPosition(start->transform().position());
}

}  // namespace

/// One player's car and the state and HUD that go with it.
struct MP_RaceManager::Side {
    GameObject* car;
    PlayerHealth* health;
    // This and the members below are references, so a step that takes a const Side& still writes
    // through to the manager's own fields.
    bool& died;
    Vector3& lastPosition;
    float& countDown;
    Ref<GameObject>& countDownPanel;
    Ref<Text>& countMessage;
    Ref<GameObject>& notice;
};

MP_RaceManager::MP_RaceManager() : SurvivalRounds(kRules) {
    NoMoveSensibility = 0.1f;
}

// The values fill Side by position, so their order must follow its member order; the two countdown
// panels or the two lives' flags would swap unnoticed by the compiler.
MP_RaceManager::Side MP_RaceManager::PlayerOne() {
    return {player.Get(),    health_.Get(), playerDied,   lastPosition,
            NoMoveCountDown, CountDownI,    CountMessage, gameOverIP1};
}

MP_RaceManager::Side MP_RaceManager::PlayerTwo() {
    return {player2.Get(),    health2_.Get(), player2Died,   lastPosition2,
            NoMoveCountDown2, CountDownI2,    CountMessage2, gameOverIP2};
}

// ---- set-up -------------------------------------------------------------------------------------

void MP_RaceManager::Start() {
    GameObject* one = GameObject::FindWithTag(names::kPlayer);
    GameObject* hud = GameObject::Find(names::kUI);
    Health* health = one != nullptr ? one->GetComponent<Health>() : nullptr;
    // Leaving here skips running_ = true, which is what keeps Update and LateUpdate idle for a
    // mere mode marker.
    if (health == nullptr || hud == nullptr) {
        // Nothing to run a match with: the manager only marks the mode of this scene.
        LogWarning(Describe() + ": " +
                   (one == nullptr   ? "no active car tagged \"Player\""
                    : hud == nullptr ? "no HUD \"_UI\""
                                     : "the car tagged \"Player\" has no Health") +
                   "; no two-player survival match runs in this scene");
        return;
    }
    GameObject* two = GameObject::FindWithTag(names::kPlayer2);
    P2_Health* health2 = two != nullptr ? two->GetComponent<P2_Health>() : nullptr;
    if (health2 == nullptr) {
        LogWarning(Describe() + ": " +
                   (two == nullptr ? "no active car tagged \"Player2\""
                                   : "the car tagged \"Player2\" has no P2_Health") +
                   "; player one plays alone");
        // A car without P2_Health is treated like a missing one, so the code below needs to test
        // only this pointer.
        two = nullptr;
    }
    running_ = true;
    notQuitted = true;
    round = 1;
    timer = 0.0f;
    gameOverStarted = false;
    countdown = RoundDelay;
    spawn = Countdown;

    player = one;
    player2 = two;
    health_ = health;
    health2_ = health2;
    playerDied = false;
    // Without a second car the flag starts as true and stays so, because RevivePlayerTwo gives up
    // before clearing it. The match then ends as soon as player one is out.
    player2Died = two == nullptr;
    PlaceCars(*one, two);

    CurrentMoney = kStartMoney;
    DynamicObjects.clear();
    // Read after PlaceCars, so the idle box starts around the start point and not around the place
    // where the scene held the car.
    lastPosition = one->transform().position();
    NoMoveCountDown = NoMoveTime;
    if (two != nullptr) lastPosition2 = two->transform().position();
    NoMoveCountDown2 = NoMoveTime;

    BindHud(*hud, false);
    if (GameObject* hud2 = GameObject::Find(names::kUIP2)) {
        BindHud(*hud2, true);
    } else {
        LogWarning(Describe() + ": no HUD \"_UI_P2\"; player two's HUD is not shown");
    }
    for (const Ref<Text>* counter : {&roundCounter, &roundCounterP2})
        SetText(*counter, std::to_string(round));
    for (const Ref<Text>* count : {&enemyCount, &enemyCountP2}) SetText(*count, "0");
}

void MP_RaceManager::PlaceCars(GameObject& one, GameObject* two) {
    // The control scheme is chosen before ReadyPlayerCar enables the controller.
    if (auto* controller = one.GetComponent<TevosCarController>()) controller->Control = kGamePad;
    match::ReadyPlayerCar<match::PlayerOne>(one, playerSpawn.Get(), *this);
    if (two == nullptr) return;
    match::ReadyPlayerCar<match::PlayerTwo>(*two, playerSpawn2.Get(), *this);
    // Readying a car leaves its rotation alone, so the turn is applied here, and again at each
    // revival.
    two->transform().SetEulerAngles(kPlayerTwoTurn);
}

void MP_RaceManager::BindHud(GameObject& hud, bool playerTwo) {
    const match::HudBinder ui(hud, *this);
    (playerTwo ? roundCounterP2 : roundCounter) = ui.Label("Mask/RoundCounter");
    (playerTwo ? enemyCountP2 : enemyCount) = ui.Label("EnemyCountBackground/enemyCount");
    (playerTwo ? inGameI2 : inGameI) = ui.Object("InGameMessages");
    (playerTwo ? inGameMessage2 : inGameMessage) = ui.Label("InGameMessages/InGameMessagesText");
    (playerTwo ? CountDownI2 : CountDownI) = ui.Object("CountDownMessages");
    (playerTwo ? CountMessage2 : CountMessage) = ui.Label("CountDownMessages/Text");
    (playerTwo ? gameOverIP2 : gameOverIP1) = ui.Object("GameOver");
    // The result widgets exist once, on player one's HUD. gameOverI and gameOverIP1 are the same
    // "GameOver" panel, which serves first as player one's drop-out notice and at the end as the
    // match result.
    if (playerTwo) return;
    gameOverI = gameOverIP1;
    gameOverT = ui.Label("GameOver/GameOverText");
    gameOverText = ui.Object("GameOver/GameOver");
    loadingScreen = ui.Object("LoadingMenu");
}

// ---- the frame step -----------------------------------------------------------------------------

bool MP_RaceManager::Alive(const Side& side) {
    // The tests run from cheap to deep, so a destroyed car or a lost health component counts as
    // dead and is not dereferenced. The comparison is strict: health of exactly 0.99 is dead, 1 is
    // alive.
    return side.car != nullptr && side.car->activeInHierarchy() && side.health != nullptr &&
           side.health->value().CurrentVal() > match::kAliveHealth;
}

void MP_RaceManager::Update() {
    if (!running_ || gameOverStarted) return;
    // Clearing debugCoundown turns the idle timeout off for both players; the clock and the rounds
    // go on.
    if (debugCoundown) {
        if (!playerDied) checkPosition();
        if (!player2Died) checkPosition2();
    }
    const float dt = Time::deltaTime();
    timer += dt;
    StepRounds(dt);
}

void MP_RaceManager::LateUpdate() {
    if (!running_ || gameOverStarted) return;
    for (const Side& side : {PlayerOne(), PlayerTwo()}) {
        // A car switched off by the idle step in this frame's Update fails Alive here, so idling
        // and lethal damage share this one way out. The died test makes each drop-out count once.
        if (side.died || Alive(side)) continue;
        side.died = true;
        if (side.car != nullptr) side.car->SetActive(false);
    }
    // Tested before the notices are shown: the end uses player one's notice panel for the result,
    // so the drop-out text must not be written in the frame that starts it.
    if (playerDied && player2Died) {
        StartCoroutine(gameOver(), "gameOver");
        return;
    }
    // Repeated every frame while a side is out. A revival therefore has to clear the died flag as
    // well as hide the panel, or the notice would be back in the next frame.
    for (const Side& side : {PlayerOne(), PlayerTwo()}) {
        if (!side.died) continue;
        Show(side.notice, true);
        // The notice goes to the panel's first text, wherever the panel's layout puts it.
        if (GameObject* panel = side.notice.Get()) {
            if (Text* text = panel->GetComponentInChildren<Text>(true)) text->text = kDropOutText;
        }
    }
}

void MP_RaceManager::checkPosition() {
    IdleStep(PlayerOne());
}

void MP_RaceManager::checkPosition2() {
    IdleStep(PlayerTwo());
}

void MP_RaceManager::IdleStep(const Side& side) {
    if (side.car == nullptr) return;
    // The qualified name picks the shared step, which this class's own IdleStep hides. The
    // references in side make it work on this player's position and countdown.
    const IdleTick tick =
        SurvivalRounds::IdleStep(side.car->transform().position(), side.lastPosition, side.countDown,
                                 NoMoveTime, NoMoveSensibility, Time::deltaTime());
    if (tick.moved) {
        if (tick.wasCounting) Show(side.countDownPanel, false);
        return;
    }
    if (tick.showCount) ShowMessage(side.countDownPanel, side.countMessage, IdleText(tick.whole));
    if (tick.expired) {
        Show(side.countDownPanel, false);
        // Refilled here because the revival does not touch the countdown; otherwise the car would
        // come back with a used-up one.
        side.countDown = NoMoveTime;
        // Switched off, not destroyed: the death test takes it as out, and the next round revives it.
        side.car->SetActive(false);
    }
}

void MP_RaceManager::ShowEnemyCount(int left) {
    for (const Ref<Text>* count : {&enemyCount, &enemyCountP2}) SetText(*count, std::to_string(left));
}

void MP_RaceManager::RoundCleared() {
    for (const Ref<Text>* counter : {&roundCounter, &roundCounterP2})
        SetText(*counter, std::to_string(round));
}

// ---- the round routine --------------------------------------------------------------------------

void MP_RaceManager::BeginRound() {
    const std::string message = "STARTING ROUND " + std::to_string(round);
    ShowMessage(inGameI, inGameMessage, message);
    ShowMessage(inGameI2, inGameMessage2, message);
    // The routine can get here after the end has begun, when the cars are already being removed,
    // so nobody is revived then.
    if (gameOverStarted) return;
    if (playerDied) RevivePlayerOne();
    if (player2Died) RevivePlayerTwo();
}

void MP_RaceManager::EndRoundMessage() {
    Show(inGameI, false);
    Show(inGameI2, false);
}

void MP_RaceManager::RevivePlayerOne() {
    GameObject* car = player.Get();
    Health* health = health_.Get();
    if (car == nullptr || health == nullptr) return;  // gone for good: stays out
    // Cleared only once car and health are known to exist. The health must be raised before the
    // next LateUpdate, or Alive would fail and the car would drop out again.
    playerDied = false;
    car->SetActive(true);
    health->health.SetCurrentVal(kReviveHealth);
    SwitchAddonsOffAndOn(*car);
    MoveTo(*car, playerSpawn);
    if (auto* controller = car->GetComponent<TevosCarController>()) controller->SetEnabled(true);
    health->SetEnabled(true);
    health->health.Initialize();
    // Taken after the move, so the idle box lies around the start point and not around the spot
    // where the car dropped out.
    lastPosition = car->transform().position();
    Show(CountDownI, false);
    if (Text* text = CountMessage.Get()) text->SetEnabled(false);
    Show(gameOverIP1, false);
}

void MP_RaceManager::RevivePlayerTwo() {
    GameObject* car = player2.Get();
    P2_Health* health = health2_.Get();
    if (car == nullptr || health == nullptr) return;  // gone for good: stays out
    player2Died = false;
    // The health first: the car's own start-ups see it full when the car comes back.
    health->healthP2.SetCurrentVal(health->maxVal);
    car->SetActive(true);
    SwitchAddonsOffAndOn(*car);
    MoveTo(*car, playerSpawn2);
    // MoveTo keeps the heading the car had when it dropped out; this turns it back to its starting
    // one.
    car->transform().SetEulerAngles(kPlayerTwoTurn);
    if (auto* controller = car->GetComponent<P2_TevosCarController>()) controller->SetEnabled(true);
    health->SetEnabled(true);
    lastPosition2 = car->transform().position();
    Show(CountDownI2, false);
    if (Text* text = CountMessage2.Get()) text->SetEnabled(false);
    Show(gameOverIP2, false);
}

// ---- the end of the match -----------------------------------------------------------------------

void MP_RaceManager::exitToGarage() {
    // The guard keeps a repeated exit, or one during the result display, from starting a second
    // end that would pay the credits twice.
    if (!gameOverStarted) StartCoroutine(gameOver(), "gameOver");
}

Routine MP_RaceManager::gameOver() {
    // Raised before anything else: it stops the clock, the death tests and further revivals, and
    // makes exitToGarage do nothing from now on.
    gameOverStarted = true;
    // Switched off or not, both cars go, so neither can follow the menu load.
    if (GameObject* car = player.Get()) Destroy(car);
    if (GameObject* car = player2.Get()) Destroy(car);
    // Settled once, before the wait below, and kept in t, so the time that is paid for does not
    // include the result display.
    const int t = SettleTime();
    DestroyEnemies();

    // With notQuitted false the result, the wait and the credits are all skipped and the menu
    // loads straight away.
    if (notQuitted) {
        Show(gameOverI, true);
        if (Text* text = gameOverT.Get()) {
            text->SetEnabled(true);
            text->gameObject().SetActive(true);
        }
        Show(gameOverText, true);
        // round is the one being played, so it is not counted: an end in round 4 reports 3, an end
        // in round 1 reports 0.
        SetText(gameOverT, ResultText(round - 1, minutes, seconds, CurrentMoney));
        co_await Seconds(match::kResultSeconds);
        Show(gameOverI, false);
        Show(loadingScreen, true);
        // Paid before the menu is asked for, while this manager's scene is still there.
        PayCredits(t);
    }
    match::LoadMenu(*this, loadingScreen.Get());
}

Routine MP_RaceManager::LoadMainMenu() {
    return match::LoadMainMenuScene();
}
