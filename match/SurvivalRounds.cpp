/*
 * Runs the survival round cycle as a small state machine stepped once per frame, with a coroutine
 * for the part that has to wait. StepRounds counts enemies, pays for a cleared round and starts
 * SpawnRound, which releases the cars, remakes the props and hands the phase back. The phase in
 * `spawn` and the two countdowns are the state they share. The idle box works only on values
 * passed in, so a mode can keep one set per car. At the end SettleTime must come before
 * PayCredits, because it adds the time bonus to the money that is paid out.
 */
#include "match/SurvivalRounds.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <optional>

#include "cars/EnemyScript/Spawn.h"
#include "common/Names.h"
#include "match/MatchSetup.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/net/Web.h"

using namespace platform;

namespace {

/// Time a spawn point is kept on for one request.
constexpr float kRequestSeconds = 0.1f;
/// Time after a round's spawning before enemies are counted.
constexpr float kCheckDelay = 1.0f;
/// Every enemy car carries its tag twice: on its root and on its body "Carrozzeria".
constexpr std::size_t kTagsPerEnemy = 2;
// Rounds 5, 10, 15 and so on are boss rounds, with round / 5 bosses: one, two, three.
constexpr int kBossEvery = 5;
/// The idle countdown shows its last whole seconds, 4 down to 0, as 5 down to 1.
constexpr float kIdleShownFrom = 4.0f;

template <class Point>
Point* PointOf(const Ref<GameObject>& point) {
    GameObject* o = point.Get();
    return o != nullptr ? o->GetComponent<Point>() : nullptr;
}

/// Hands a still pending request to the web client when the routine that awaits it ends early
/// (its scene unloaded), so the call goes on to the service instead of being cancelled.
class DetachWhenAbandoned {
public:
    // Keeps a reference, so the guard has to be declared after its request: locals are destroyed
    // in reverse order, and the request must still exist then.
    explicit DetachWhenAbandoned(WebRequest& request) : request_(request) {}
    ~DetachWhenAbandoned() {
        if (!request_.IsDone()) request_.Detach();
    }
    DetachWhenAbandoned(const DetachWhenAbandoned&) = delete;
    DetachWhenAbandoned& operator=(const DetachWhenAbandoned&) = delete;

private:
    WebRequest& request_;
};

using match::AddClamped;
using match::SetText;
using match::Show;

}  // namespace

// The score endpoint is dereferenced here and again when the score is posted, so it must be
// non-null and outlive the manager.
SurvivalRounds::SurvivalRounds(const Rules& rules)
    : addHighScoreURL(WebService::Address(*rules.scorePost)), rules_(rules) {}

void SurvivalRounds::ShowMessage(const Ref<GameObject>& panel, const Ref<Text>& label,
                                 const std::string& text) {
    Show(panel, true);
    if (Text* t = label.Get()) {
        t->SetEnabled(true);
        t->text = text;
    }
}

// ---- the round cycle ----------------------------------------------------------------------------

void SurvivalRounds::ShowEnemyCount(int left) {
    SetText(enemyCount, std::to_string(left));
}

void SurvivalRounds::RoundCleared() {
    SetText(roundCounter, std::to_string(round));
}

int SurvivalRounds::UsableSpawnPoints() const {
    // A negative count from the scene gives 0, and one larger than the list gives the list's size.
    return std::clamp(numberOfSpawnPoint, 0, static_cast<int>(spawnPoints.size()));
}

void SurvivalRounds::StepRounds(float dt) {
    if (spawn == Round && checkCountdown <= 0.0f) {
        const std::size_t tagged = GameObject::FindGameObjectsWithTag(names::kEnemy).size();
        const int left = static_cast<int>(std::min<std::size_t>(tagged / kTagsPerEnemy, INT_MAX));
        ShowEnemyCount(left);
        // While enemies remain the step ends here, so `countdown` stands still during the fight.
        if (left > 0) return;
        spawn = Countdown;
        // Paid for the round just cleared, before the number moves on: at 50 per round, clearing
        // round 3 adds 150 and `round` then becomes 4. The product is taken in long long so that
        // it cannot overflow before the clamp.
        CurrentMoney = AddClamped(CurrentMoney, static_cast<long long>(rules_.moneyPerRound) * round);
        round = AddClamped(round, 1);
        RoundCleared();
        countdown = RoundDelay;
    } else {
        checkCountdown -= dt;
    }

    // Also reached in the frame that cleared the round, so a RoundDelay of 0 starts the next round
    // at once.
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

int SurvivalRounds::NormalRoundCars(int round, int perRound, bool randomFromRoundSix) {
    if (randomFromRoundSix && round >= 6) return Random::Range(3, 7);
    const long long cars = static_cast<long long>(round) * perRound;
    // Multiplied in long long and clamped to int: round 4 with 2 cars per round gives 8, and a
    // huge product stops at the int limit.
    return static_cast<int>(std::clamp<long long>(cars, INT_MIN, INT_MAX));
}

Routine SurvivalRounds::SpawnRound() {
    // Leaving the Countdown phase keeps StepRounds from starting a second routine while this one
    // waits.
    spawn = Spawning;
    BeginRound();
    co_await Seconds(rules_.roundMessageSeconds);
    EndRoundMessage();

    const int points = UsableSpawnPoints();
    if (round % kBossEvery != 0) {
        // With no usable point this is 0, so the loop is skipped and `i % points` never divides by
        // zero.
        const int cars = std::min(NormalRoundCars(round, enemysPerRound, rules_.randomFromRoundSix), points);
        for (int i = 0; i < cars; ++i) {
            const Ref<Spawn> point = PointOf<Spawn>(spawnPoints[static_cast<std::size_t>(i % points)]);
            if (!point) continue;
            point->SetEnabled(true);
            point->spawnValue = true;
            co_await Seconds(kRequestSeconds);
            // Fetched again through the reference, since the point may have been destroyed during
            // the wait.
            if (Spawn* p = point.Get()) p->SetEnabled(false);
        }
    } else {
        // Round 15 asks for 3 bosses; with two usable points only 2 are released.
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
                // With four points the pause falls after bosses 0 and 3. The `points <= 1` test
                // comes first because `points - 1` would make the remainder divide by zero.
                co_await Seconds(static_cast<float>(spawnDelay));
                for (int j = 0; j < UsableSpawnPoints(); ++j) {
                    if (auto* b = PointOf<SpawnBoss>(spawnPoints[static_cast<std::size_t>(j)]))
                        b->SetEnabled(false);
                }
            }
        }
    }

    RemakeProps();
    // Set together with the check delay, with no wait between them. Otherwise a frame could count
    // the field with an old, expired delay and take the round as cleared before its cars appear.
    spawn = Round;
    checkCountdown = kCheckDelay;
}

void SurvivalRounds::RemakeProps() {
    // Props already listed when round 1 is released are kept; later rounds replace them.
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

// ---- the idle box -------------------------------------------------------------------------------

std::string SurvivalRounds::IdleText(int whole) {
    return "GAME OVER IN  " + std::to_string(whole + 1);
}

// `lastPosition` and `countDown` belong to the caller and carry the state from frame to frame. The
// box is centred again only when the car leaves it, so slow creeping adds up: with 0.3 and a
// centre at x 10, 10.2 is still standing and 10.4 has moved.
SurvivalRounds::IdleTick SurvivalRounds::IdleStep(const Vector3& position, Vector3& lastPosition,
                                                  float& countDown, float noMoveTime, float sensibility,
                                                  float dt) {
    IdleTick tick;
    const float s = sensibility;
    // The box is on x and height: driving straight along z alone still counts as standing.
    const bool inside = lastPosition.x - s < position.x && position.x < lastPosition.x + s &&
                        lastPosition.y - s < position.y && position.y < lastPosition.y + s;
    if (!inside) {
        tick.moved = true;
        tick.wasCounting = countDown < noMoveTime;
        lastPosition = position;
        countDown = noMoveTime;
        return tick;
    }
    countDown -= dt;
    // 4.9 gives 4, shown as 5, while 5.2 gives 5 and shows nothing yet. Just below zero the part
    // is still 0, so `showCount` and `expired` can be set in the same frame; the caller must
    // handle the expiry last.
    const float whole = std::trunc(countDown);
    if (whole >= 0.0f && whole <= kIdleShownFrom) {
        tick.showCount = true;
        tick.whole = static_cast<int>(whole);
    }
    tick.expired = countDown <= 0.0f;
    return tick;
}

// ---- the end of the match -----------------------------------------------------------------------

std::string SurvivalRounds::ResultText(int rounds, int minutes, int seconds, int credits) {
    return "YOU SURVIVED " + std::to_string(rounds) + " ROUNDS AND " + std::to_string(minutes) + "' & " +
           std::to_string(seconds) + "''\n YOU EARNED " + std::to_string(credits) + " CREDITS";
}

// 125 whole seconds give 2 minutes and 5 seconds, and with a divisor of 10 a bonus of 12. Each
// call adds the bonus again, so call it once per match.
int SurvivalRounds::SettleTime() {
    const int t = match::WholeSeconds(timer);
    seconds = t % 60;
    CurrentMoney = AddClamped(CurrentMoney, t / rules_.timeBonusDivisor);
    minutes = t / 60;
    return t;
}

void SurvivalRounds::DestroyEnemies() {
    for (GameObject* enemy : GameObject::FindGameObjectsWithTag(names::kEnemy)) Destroy(enemy);
}

void SurvivalRounds::PayCredits(int wholeSeconds) {
    match::UpdatePlayerRecord(*this, [&](DataSave& record) {
        record.Money = AddClamped(record.Money, CurrentMoney);
        // `round` is the round in play, so the cleared ones are one fewer.
        if (record.logged)
            StartCoroutine(AddHighScore(record.username, round - 1, wholeSeconds), "AddHighScore");
    });
}

// The name is taken by value because the routine can still be waiting after the record it came
// from is gone.
Routine SurvivalRounds::AddHighScore(std::string username, int rounds, int seconds) {
    WebRequest www =
        SendWebFormCall(*rules_.scorePost, addHighScoreURL, {username, rounds, seconds, ArenaName});
    const DetachWhenAbandoned keepSending(www);
    co_await www;
}
