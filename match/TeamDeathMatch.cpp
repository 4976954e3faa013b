/*
 * Runs a team match from set-up to the saved result, with knocked-out cars brought back until time
 * or points run out. Start binds the HUD, makes the computer cars and starts repeating checks that
 * list the teams, count knock-outs, respawn cars and test for the end. An inactive car is the
 * signal between these parts: PlayerStep and the upside-down check switch a car off, and the
 * knock-out checks score it, move it to a spawn point and switch it on. All respawns share one
 * cursor over the spawn points. The end goes through gameOver, guarded by `gameOverStarted`, which
 * works out the result, shows it and then saves it.
 */
#include "match/TeamDeathMatch.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "accounts/Login/WebService.h"
#include "cars/AI/AllyAI.h"
#include "cars/AI/EnemyAI.h"
#include "cars/Driving/EnemyCarControl.h"
#include "cars/EnemyScript/AllyHealth.h"
#include "cars/EnemyScript/EnemyHealth.h"
#include "common/Names.h"
#include "frontend/Data/DataSave.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/net/Web.h"

using namespace platform;
using match::AddClamped;
using match::SetText;
using match::Show;

namespace {

constexpr float kScanPeriod = 0.5f;
constexpr float kKnockOutPeriod = 0.25f;
constexpr float kUpsideDownPeriod = 20.0f;
constexpr float kEndTestPeriod = 1.0f;
/// Team picks draw from the first this many templates of a list.
constexpr int kPickedTemplates = 13;
/// The rating taken without a readable player save: the hub's starting rating.
constexpr float kUnknownRating = 1000.0f;
/// The red cars' frag per 1000 rating.
constexpr float kRedFrag = 2.5f;
constexpr int kStartMoney = 10;
constexpr float kDeserterRating = -200.0f;
constexpr float kExplosionLife = 1.0f;
constexpr float kWreckLife = 2.5f;
constexpr float kWaitSeconds = 3.0f;
/// The health a respawned computer car is given, from 0.
constexpr int kRespawnHealth = 100;

/// A number as the clock shows it at the set-up: no trailing zeros ("600", "59.5").
std::string PlainNumber(float value) {
    char buffer[32];
    // Without a format or precision, to_chars writes the shortest text that reads back as the same
    // float, which fits easily in 32 characters.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string();
}

/// A whole number of a float clock part, within the int range (NaN as 0).
int WholePart(double value) {
    // NaN is caught first because clamp would pass it through, and converting it to int is
    // undefined.
    if (std::isnan(value)) return 0;
    return static_cast<int>(std::clamp(value, -2147483648.0, 2147483647.0));
}

/// At least two digits after the sign: 9 -> "09", -1 -> "-01".
std::string TwoDigits(int value) {
    // Widened before the sign is dropped, since the magnitude of the lowest int does not fit in an
    // int.
    const long long magnitude = std::llabs(static_cast<long long>(value));
    std::string digits = std::to_string(magnitude);
    if (digits.size() < 2) digits.insert(0, 2 - digits.size(), '0');
    return (value < 0 ? "-" : "") + digits;
}

bool IsActive(const Ref<GameObject>& object) {
    const GameObject* o = object.Get();
    return o != nullptr && o->activeInHierarchy();
}

/// Leaves an effect template at the car for life seconds.
void Leave(const TemplateRef& what, const GameObject& car, float life) {
    if (!what) return;
    Destroy(&Instantiate(what, car.transform().position(), car.transform().rotation()), life);
}

}  // namespace

TeamDeathMatch::TeamDeathMatch(Rules rules)
    : addHighScoreURL(WebService::Address(WebService::AddHighScore)), rules_(rules) {}

// ---- set-up -------------------------------------------------------------------------------------

void TeamDeathMatch::Start() {
    GameObject* car = GameObject::FindWithTag(names::kPlayer);
    GameObject* hud = GameObject::Find(names::kUI);
    if (car == nullptr || car->GetComponent<Health>() == nullptr || hud == nullptr) {
        // Nothing to run a match with: the manager only marks the mode of this scene.
        LogWarning(Describe() + ": " +
                   (car == nullptr   ? "no active car tagged \"Player\""
                    : hud == nullptr ? "no HUD \"_UI\""
                                     : "the car tagged \"Player\" has no Health") +
                   "; no deathmatch runs in this scene");
        return;
    }
    // Set only when car, health and HUD are all there; the frame steps, the checks and
    // exitToGarage do nothing without it.
    running_ = true;

    player = car;
    match::ReadyPlayerCar<match::PlayerOne>(*car, playerSpawn.Get(), *this);
    ReadySecondPlayer();

    BindHud(*hud);
    BindSecondHud();
    blueTeamPoints = 0;
    redTeamPoints = 0;
    isDisertore = false;
    gameOverStarted = false;
    timer = 0.0f;
    Show(deathMatchPanel, true);
    SetText(blueTeamPointsText, "0");
    SetText(redTeamPointsText, "0");
    SetText(timerText, PlainNumber(timerFinePartita));

    MakeTeams();

    currentELO = 0.0f;
    currentMoney = kStartMoney;
    const std::optional<DataSave> record = match::ReadPlayerRecord(*this);
    playerELO = record ? record->ELO : kUnknownRating;
    if (!record) LogWarning(Describe() + ": the match is played at a rating of 1000");

    // Started last, because the first scan has no delay and needs the teams and `playerELO`, from
    // which it works out each car's frag. The checks are started by name, so renaming a method
    // means changing its string here, its reflected name and the list that gameOver cancels.
    InvokeRepeating("FindRedOrBlueComponents", 0.0f, kScanPeriod);
    InvokeRepeating("CheckIfBlueAreAlive", 0.0f, kKnockOutPeriod);
    InvokeRepeating("CheckIfRedAreAlive", 0.0f, kKnockOutPeriod);
    InvokeRepeating("CheckIfPlayerIsAlive", 0.0f, kKnockOutPeriod);
    InvokeRepeating("CheckPlayerUpsideDown", 0.0f, kUpsideDownPeriod);
    InvokeRepeating("CheckFinePartita", 0.0f, kEndTestPeriod);
}

void TeamDeathMatch::BindHud(GameObject& hud) {
    const match::HudBinder ui(hud, *this);
    // The path must match the object names in the HUD letter for letter, including this spelling.
    deathMatchPanel = ui.Object("DetahMatchPanel");
    deathMatchStatsPanel = ui.Object("DetahMatchPanel/DeathMatchStats");
    blueTeamPointsText = ui.Label("DetahMatchPanel/BlueTeamBackground/BlueTeamPointsText");
    redTeamPointsText = ui.Label("DetahMatchPanel/RedTeamBackground/RedTeamPointsText");
    deadCounter = ui.Label("Mask/RoundCounter");
    killCounter = ui.Label("EnemyCountBackground/enemyCount");
    timerText = ui.Label("DetahMatchPanel/Timer");
    gameOverT = ui.Label("GameOver/GameOverText");
    defeatText = ui.Object("GameOver/Defeat");
    victoryText = ui.Object("GameOver/Victory");
    drawText = ui.Object("GameOver/Draw");
    gameOverI = ui.Object("GameOver");
    loadingScreen = ui.Object("LoadingMenu");
}

void TeamDeathMatch::MakeTeams() {
    auto pick = [](const std::vector<TemplateRef>& list, int count) {
        std::vector<TemplateRef> picks;
        // From a list of 20 only indexes 0 to 12 are drawn. Draws are independent, so a team can
        // hold the same template twice. An empty list gives no cars instead of an empty random
        // range.
        const int usable = std::min(static_cast<int>(list.size()), kPickedTemplates);
        if (usable == 0) return picks;
        for (int i = 0; i < count; ++i)
            picks.push_back(list[static_cast<std::size_t>(Random::Range(0, usable))]);
        return picks;
    };
    const std::vector<TemplateRef> red = pick(randomRedComponents, redTeamPlayers);
    // People take blue places first: with 5 blue places and 1 player, 4 allies are picked.
    const std::vector<TemplateRef> blue = pick(randomBlueComponents, blueTeamPlayers - rules_.players);

    randomSpawn = 0;
    lookAtCenter = GameObject::Find(names::kCentralPoint);
    auto points = [](const char* tag) {
        std::vector<Ref<GameObject>> list;
        for (GameObject* o : GameObject::FindGameObjectsWithTag(tag)) list.emplace_back(o);
        return list;
    };
    startSpawnPointsBlue = points(names::kStartSpawnPointsBlue);
    startSpawnPointsRed = points(names::kStartSpawnPointsRed);
    spawnPoints = points(names::kSpawnTag);

    auto make = [this](const std::vector<TemplateRef>& picks, const std::vector<Ref<GameObject>>& starts) {
        for (std::size_t k = 0; k < picks.size(); ++k) {
            // The k-th pick belongs to the k-th start point; with 3 points and 4 picks the last
            // car is not made.
            GameObject* start = k < starts.size() ? starts[k].Get() : nullptr;
            if (start == nullptr) {
                LogOnce(
                    LogLevel::Warning, "deathmatch-start|" + gameObject().Path(),
                    Describe() + ": fewer start points than team places; the cars without one are not made");
                continue;
            }
            if (!picks[k]) continue;
            if (GameObject* centre = lookAtCenter.Get())
                start->transform().LookAt(centre->transform().position());
            // The point itself was turned towards the centre above, so copying its rotation makes
            // the car face the arena's middle.
            Instantiate(picks[k], start->transform().position(), start->transform().rotation());
        }
    };
    make(blue, startSpawnPointsBlue);
    make(red, startSpawnPointsRed);
}

// ---- per frame ----------------------------------------------------------------------------------

std::string TeamDeathMatch::ClockText(float clock) {
    // 125.4 s gives floor(2.09) = 2 and floor(5.4) = 5, shown as "02:05".
    const double value = clock;
    const int minutes = WholePart(std::floor(value / 60.0));
    const int seconds = WholePart(std::floor(std::fmod(value, 60.0)));
    return TwoDigits(minutes) + ":" + TwoDigits(seconds);
}

void TeamDeathMatch::Update() {
    if (!running_) return;
    timerFinePartita -= Time::deltaTime();
    minuti = std::floor(timerFinePartita / 60.0f);
    secondi = std::floor(std::fmod(timerFinePartita, 60.0f));
    SetText(timerText, ClockText(timerFinePartita));
}

void TeamDeathMatch::LateUpdate() {
    if (!running_) return;
    PlayerStep<match::PlayerOne>(player, isPlayerAlive, killCounter, deadCounter, true);
    SecondPlayerStep();
}

// Works for either player through Side, which names the health and controller types and the tag.
// The car is only switched off, not destroyed, so its kill and death counts last the whole match
// and CheckPlayer can find it inactive.
template <class Side>
void TeamDeathMatch::PlayerStep(const Ref<GameObject>& car, bool& alive, const Ref<Text>& kills,
                                const Ref<Text>& deaths, bool countsTime) {
    GameObject* c = car.Get();
    auto* health = c != nullptr ? c->GetComponent<typename Side::HealthType>() : nullptr;
    if (health == nullptr) return;
    alive = health->value().currentVal >= match::kAliveHealth;
    SetText(kills, std::to_string(health->kill));
    SetText(deaths, std::to_string(health->dead));
    if (alive) {
        // Counted for one player only, so a second player does not double the time. Seconds spent
        // knocked out are left out, and this total later enters the credits.
        if (countsTime) timer += Time::deltaTime();
    } else if (!gameOverStarted) {
        // Not done once the end has begun, when gameOver takes the cars away itself.
        c->SetActive(false);
    }
}

// ---- the six checks -----------------------------------------------------------------------------

template <class CarHealth>
void TeamDeathMatch::ListTeam(const char* tag, std::vector<Ref<GameObject>>& team, float frag) {
    for (GameObject* car : GameObject::FindGameObjectsWithTag(tag)) {
        if (car->name() == "Carrozzeria") continue;  // the body carries the car's tag too
        const bool listed =
            std::any_of(team.begin(), team.end(), [car](const Ref<GameObject>& r) { return r.Get() == car; });
        if (listed) continue;
        // Given once, when the car is first listed; later scans skip it because cars stay in the
        // list while knocked out.
        if (auto* health = car->GetComponent<CarHealth>()) health->frag = frag;
        team.emplace_back(car);
    }
}

void TeamDeathMatch::FindRedOrBlueComponents() {
    if (!running_) return;
    // At a rating of 1200 the red cars get 1.2 * 2.5 = 3.0, so a stronger player faces a higher
    // frag.
    ListTeam<EnemyHealth>(names::kEnemy, redTeamComponents, playerELO / 1000.0f * kRedFrag);
    ListTeam<AllyHealth>(names::kAlly, blueTeamComponents, playerELO / 1000.0f * rules_.allyFrag);
}

// Hands out points in turn to both teams and the players, so cars coming back one after another
// are spread over the arena. With four active points the cursor goes 1, 2, 3, 0 from its start at
// 0. An empty list or one without an active point gives null, and the caller tries again at its
// next check.
GameObject* TeamDeathMatch::NextRespawnPoint() {
    const int count = static_cast<int>(spawnPoints.size());
    auto activeAt = [&](int i) {
        return i >= 0 && i < count && IsActive(spawnPoints[static_cast<std::size_t>(i)]);
    };
    randomSpawn = randomSpawn >= 0 && randomSpawn < count - 1 && activeAt(randomSpawn) ? randomSpawn + 1 : 0;
    // A point switched off under the cursor hands the car on to the next active one.
    for (int tried = 0; tried < count && !activeAt(randomSpawn); ++tried)
        randomSpawn = (randomSpawn + 1) % count;
    return activeAt(randomSpawn) ? spawnPoints[static_cast<std::size_t>(randomSpawn)].Get() : nullptr;
}

void TeamDeathMatch::PlaceAt(GameObject& car, GameObject& point) const {
    if (GameObject* centre = lookAtCenter.Get()) point.transform().LookAt(centre->transform().position());
    car.transform().SetPosition(point.transform().position());
    car.transform().SetRotation(point.transform().rotation());
}

// Scores and respawns the inactive computer cars of one team; `points` belongs to the other team.
// `out` runs parallel to `team` by index and remembers a car that was scored but found no point,
// so waiting does not score it again. Entries must therefore never be removed from or reordered in
// `team` alone.
template <class Driver, class CarHealth>
void TeamDeathMatch::CheckTeam(std::vector<Ref<GameObject>>& team, std::vector<char>& out, int& points,
                               const Ref<Text>& pointsText) {
    // New cars join at the end with 0, and the flags already set keep their places.
    out.resize(team.size(), 0);
    for (std::size_t i = 0; i < team.size(); ++i) {
        GameObject* car = team[i].Get();
        // The players' cars are left to CheckPlayer, which also counts their deaths and leaves the
        // wreck.
        if (car == nullptr || car->activeSelf() || IsSecondPlayerCar(car) || car == player.Get()) continue;
        auto* driver = car->GetComponent<Driver>();
        auto* control = car->GetComponent<EnemyCarControl>();
        if (!out[i]) {
            points = AddClamped(points, 1);
            SetText(pointsText, std::to_string(points));
            if (driver != nullptr) driver->SetEnabled(false);
            if (control != nullptr) control->SetEnabled(false);
        }
        GameObject* point = NextRespawnPoint();
        if (point == nullptr) {
            out[i] = 1;  // counted; it comes back once a point is active
            continue;
        }
        out[i] = 0;
        if (driver != nullptr) driver->started = false;
        // Moved while still inactive, so the car does not appear for a moment where it was knocked
        // out.
        PlaceAt(*car, *point);
        car->SetActive(true);
        if (auto* health = car->GetComponent<CarHealth>()) {
            health->SetEnabled(true);
            // Starts from 0 because ModifyHealth is given an amount to add: 0 and 100 make full
            // health whatever was left before.
            health->currentHealth = 0;
            health->ModifyHealth(kRespawnHealth, false);
        }
        // The driver's enable re-runs its start-up, with its start phase (exitTime 1).
        if (driver != nullptr) driver->SetEnabled(true);
        if (control != nullptr) control->SetEnabled(true);
    }
}

void TeamDeathMatch::CheckIfRedAreAlive() {
    if (!running_) return;
    // A red car lost is a point for blue; the blue check below is the mirror of this.
    CheckTeam<EnemyAI, EnemyHealth>(redTeamComponents, redOut_, blueTeamPoints, blueTeamPointsText);
}

void TeamDeathMatch::CheckIfBlueAreAlive() {
    if (!running_) return;
    CheckTeam<AllyAI, AllyHealth>(blueTeamComponents, blueOut_, redTeamPoints, redTeamPointsText);
}

// The player's counterpart of CheckTeam: `out` again keeps one knock-out from being counted twice
// while no point is active. The point goes to red for either player, since both drive for blue.
template <class Side>
void TeamDeathMatch::CheckPlayer(const Ref<GameObject>& car, bool& out) {
    GameObject* c = car.Get();
    if (c == nullptr || c->activeSelf()) return;
    auto* controller = c->GetComponent<typename Side::Controller>();
    if (controller == nullptr || !controller->enabled()) return;  // stays out while its controller is off
    if (!out) {
        if (auto* health = c->GetComponent<typename Side::HealthType>()) {
            health->dead = AddClamped(health->dead, 1);
            // Left before the car is moved, so the explosion and wreck stay at the place of the
            // knock-out.
            Leave(health->explosion, *c, kExplosionLife);
            Leave(health->prefab, *c, kWreckLife);
        }
        redTeamPoints = AddClamped(redTeamPoints, 1);
        SetText(redTeamPointsText, std::to_string(redTeamPoints));
    }
    GameObject* point = NextRespawnPoint();
    if (point == nullptr) {
        out = true;  // counted; it comes back once a point is active
        return;
    }
    out = false;
    PlaceAt(*c, *point);
    c->SetActive(true);
    // The lookup by tag comes after the car is switched on, as it finds active objects only.
    // Without the refill PlayerStep would read the old health and switch the car off again.
    if (GameObject* tagged = GameObject::FindWithTag(Side::kTag)) {
        if (auto* health = tagged->GetComponent<typename Side::HealthType>())
            health->value().SetCurrentVal(health->value().MaxVal());
    }
}

void TeamDeathMatch::CheckIfPlayerIsAlive() {
    if (!running_) return;
    CheckPlayer<match::PlayerOne>(player, playerOut_);
    CheckSecondPlayer();
}

void TeamDeathMatch::SwitchOffIfUpsideDown(const Ref<GameObject>& car) {
    GameObject* c = car.Get();
    // The car's up axis points below the horizon once it is tipped by more than 90 degrees.
    // Switching it off makes the next knock-out check score it as a death and bring it back
    // upright.
    if (c != nullptr && c->transform().up().y < 0.0f) c->SetActive(false);
}

void TeamDeathMatch::CheckPlayerUpsideDown() {
    if (!running_) return;
    SwitchOffIfUpsideDown(player);
    SecondPlayerUpsideDown();
}

void TeamDeathMatch::CheckFinePartita() {
    if (!running_ || gameOverStarted) return;
    if (timerFinePartita <= 0.0f || redTeamPoints >= winPoints || blueTeamPoints >= winPoints) {
        // Set before the routine starts, so neither a later check nor exitToGarage can start a
        // second ending.
        gameOverStarted = true;
        StartCoroutine(gameOver(), "gameOver");
    }
}

// ---- the end of the match -----------------------------------------------------------------------

void TeamDeathMatch::exitToGarage() {
    if (!running_ || gameOverStarted) return;
    // Must be set before the routine, which tests it ahead of the points: leaving counts as
    // desertion even with blue in the lead.
    isDisertore = true;
    gameOverStarted = true;
    StartCoroutine(gameOver(), "gameOver");
}

int TeamDeathMatch::RatingFigure(float change) {
    if (std::isnan(change)) return 0;
    // As a float this limit is 2147483648, so `>=` catches each value that an int cannot hold
    // before the conversion, which would be undefined.
    if (change >= 2147483647.0f) return INT_MAX;
    if (change <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(change);
}

// Works out rating, credits and text from its arguments alone. With 6 kills, 3 deaths and 277 s,
// `played` is (3 + 277) * 6 = 1680: a loss adds 120 credits, a draw 140 and a win 168 to the
// starting credits. Without a kill only the starting credits remain.
TeamDeathMatch::Result TeamDeathMatch::ResultOf(Outcome outcome, float enemyFrag, int kills, int deaths,
                                                int wholeSeconds, int startCredits) {
    const long long played = (static_cast<long long>(deaths) + wholeSeconds) * kills;
    Result r;
    std::string first;
    bool lost = false;
    switch (outcome) {
        case Outcome::Deserter:
            r.ratingChange = kDeserterRating;
            first = "You left your team!";
            lost = true;
            break;
        case Outcome::Lost:
            // An enemy frag of 2.5 gives (2500 - 400) / -25 = -84, shown as 84 points lost.
            r.ratingChange = (enemyFrag * 1000.0f - 400.0f) / -25.0f;
            r.credits = AddClamped(startCredits, played / 14);
            first = "Your Team lost the game!";
            lost = true;
            break;
        case Outcome::Won:
            // The same frag of 2.5 gives 2900 / 30 = 96.67, shown as 96 because the figure is cut,
            // not rounded.
            r.ratingChange = (400.0f + enemyFrag * 1000.0f) / 30.0f;
            r.credits = AddClamped(startCredits, played / 10);
            first = "Your Team won the game!";
            break;
        case Outcome::Draw:
            r.ratingChange = 0.0f;
            r.credits = AddClamped(startCredits, played / 12);
            first = "The game ended in a draw!";
            break;
    }
    const int figure = RatingFigure(r.ratingChange);
    // After " You lost " the figure goes without its sign.
    const long long shown = lost ? std::llabs(static_cast<long long>(figure)) : figure;
    r.text = first + "\n You earned " + std::to_string(outcome == Outcome::Deserter ? 0 : r.credits) +
             " Credits\n" + (lost ? " You lost " : " You gained ") + std::to_string(shown) + " ELO points";
    return r;
}

Routine TeamDeathMatch::gameOver() {
    // Cancelled first, so that no check scores or respawns a car while the field is cleared and
    // the result is shown.
    for (const char* check : kChecks) CancelInvoke(check);
    int kills = 0;
    int deaths = 0;
    if (GameObject* car = player.Get()) {
        // The counts are read before the car that holds them is destroyed.
        if (const auto* health = car->GetComponent<Health>()) {
            kills = health->kill;
            deaths = health->dead;
        }
        Destroy(car);
    }
    RemoveSecondPlayer();
    for (const Ref<GameObject>& car : redTeamComponents) {
        const GameObject* c = car.Get();
        if (c == nullptr) continue;
        // Read before the red cars are destroyed below. The first one still existing is enough,
        // since the scan gives them all the same frag; if none is left, `enemyFrag` keeps its
        // earlier value.
        if (const auto* health = c->GetComponent<EnemyHealth>()) enemyFrag = health->frag;
        break;
    }
    for (GameObject* o : GameObject::FindGameObjectsWithTag(names::kEnemy)) Destroy(o);
    for (GameObject* o : GameObject::FindGameObjectsWithTag(names::kAlly)) Destroy(o);

    Show(gameOverI, true);
    if (Text* text = gameOverT.Get()) {
        // The label's object starts switched off in the HUD: the result would not show without it.
        text->SetEnabled(true);
        text->gameObject().SetActive(true);
    }
    if (Text* clock = timerText.Get()) clock->gameObject().SetActive(false);

    const Outcome outcome = isDisertore                      ? Outcome::Deserter
                            : redTeamPoints > blueTeamPoints ? Outcome::Lost
                            : blueTeamPoints > redTeamPoints ? Outcome::Won
                                                             : Outcome::Draw;
    const Result result =
        ResultOf(outcome, enemyFrag, kills, deaths, match::WholeSeconds(timer), currentMoney);
    currentELO = result.ratingChange;
    // A deserter keeps the starting amount here, but KeepResult does not pay it out.
    if (outcome != Outcome::Deserter) currentMoney = result.credits;
    Show(outcome == Outcome::Won ? victoryText : outcome == Outcome::Draw ? drawText : defeatText, true);
    SetText(gameOverT, result.text);
    co_await Seconds(match::kResultSeconds);

    Show(gameOverI, false);
    Show(loadingScreen, true);
    // The record is written before the menu load starts, after the wait in which the player reads
    // the result.
    KeepResult();
    match::LoadMenu(*this, loadingScreen.Get());
}

// Changes the saved record in one update. A deserter gets no money, yet the rating change and the
// game towards the next rank count for any outcome.
void TeamDeathMatch::KeepResult() {
    match::UpdatePlayerRecord(*this, [this](DataSave& record) {
        if (!isDisertore) record.Money = AddClamped(record.Money, currentMoney);
        // The sum is cut to a whole number: 1000 and 96.67 are stored as 1096.
        record.ELO = std::trunc(record.ELO + currentELO);
        record.GameToRank = AddClamped(record.GameToRank, -1);
    });
}

Routine TeamDeathMatch::Attesa() {
    co_await Seconds(kWaitSeconds);
}

// Takes the name by value, so it stays valid while the routine waits for the reply.
Routine TeamDeathMatch::AddHighScore(std::string username, int rounds, int seconds) {
    WebRequest www =
        SendWebFormCall(WebService::AddHighScore, addHighScoreURL, {username, rounds, seconds, ArenaName});
    co_await www;
}

// The template bodies are in this source file, so both sides are instantiated here for callers in
// other source files to link against.
template void TeamDeathMatch::PlayerStep<match::PlayerOne>(const Ref<GameObject>&, bool&, const Ref<Text>&,
                                                           const Ref<Text>&, bool);
template void TeamDeathMatch::PlayerStep<match::PlayerTwo>(const Ref<GameObject>&, bool&, const Ref<Text>&,
                                                           const Ref<Text>&, bool);
template void TeamDeathMatch::CheckPlayer<match::PlayerOne>(const Ref<GameObject>&, bool&);
template void TeamDeathMatch::CheckPlayer<match::PlayerTwo>(const Ref<GameObject>&, bool&);
