#pragma once
// What the survival managers share: the round cycle with its boss rounds and round props, the idle
// box, the result text, the credits and the score post. The single-player survival, the two-player
// survival and the lap race each run it from their own class (the mode tests ask for exact
// classes, so none of them is a kind of another), keep their own set-up, frame step and end, and
// hand their differences in as Rules.
//
// - The round cycle is the phase `spawn`: Countdown (RoundDelay s) -> Spawning (the SpawnRound
//   routine) -> Round (enemies counted every frame from 1 s after spawning) -> Countdown as soon
//   as none is left.
// - Only the usable part of each scene list is read: min(numberOfSpawnPoint, spawnPoints) points
//   and min(DynamicNum, DynamicPosition) props, so a short list cannot stall the round routine.
//   A boss round with a single usable point pauses after its boss, as a two-point arena does.
// - At the end, a player save that is missing or cannot be read is left as it is: no credits, no
//   score post, no write.
// - The score post is sent when its routine starts and is handed to the web client if the match
//   scene goes before the reply, so it reaches the service even though the menu load starts in
//   the same frame. Its reply is not read.
#include <string>
#include <vector>

#include "accounts/Login/WebService.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

class SurvivalRounds : public platform::Component {
public:
    /// The phase of the round cycle.
    enum spawning {
        Round = 0,     ///< enemies on the field are counted
        Spawning = 1,  ///< the round routine is releasing cars
        Countdown = 2  ///< waiting before the next round
    };

    /// What one survival manager does differently from another in the shared steps.
    struct Rules {
        /// The wait after "STARTING ROUND " before the first request.
        float roundMessageSeconds;
        /// Normal rounds from the sixth on draw 3 to 6 cars, instead of round x enemysPerRound.
        bool randomFromRoundSix;
        /// Credits for a cleared round, times the round's number.
        int moneyPerRound;
        /// The time bonus: the whole seconds of the match divided by this.
        int timeBonusDivisor;
        /// The score post's form and path.
        const WebEndpoint* scorePost;
    };

    platform::Ref<platform::GameObject> player;
    platform::Ref<platform::GameObject> playerSpawn;
    std::string ArenaName;
    float timer = 0.0f;
    std::string addHighScoreURL;
    platform::TemplateRef DynamicPrefab;
    int DynamicNum = 0;
    std::vector<platform::Ref<platform::GameObject>> DynamicPosition;
    std::vector<platform::Ref<platform::GameObject>> DynamicObjects;
    platform::Ref<platform::GameObject> DynamicFolder;
    platform::Ref<platform::Text> enemyCount;
    platform::Ref<platform::GameObject> gameOverI;
    platform::Ref<platform::GameObject> inGameI;
    platform::Ref<platform::GameObject> loadingScreen;
    platform::Ref<platform::Text> roundCounter;
    platform::Ref<platform::Text> inGameMessage;
    platform::Ref<platform::Text> gameOverT;
    int enemysPerRound = 1;
    int spawnDelay = 5;
    float countdown = 0.0f;
    int round = 1;
    int seconds = 0;
    int minutes = 0;
    float RoundDelay = 5.0f;
    int numberOfSpawnPoint = 0;
    std::vector<platform::Ref<platform::GameObject>> spawnPoints;
    spawning spawn = Countdown;
    float checkCountdown = 0.0f;
    bool gameOverStarted = false;
    int CurrentMoney = 0;
    float NoMoveTime = 10.0f;
    float NoMoveCountDown = 0.0f;
    float NoMoveSensibility = 0.3f;
    platform::Vector3 lastPosition{0.0f};
    bool notQuitted = true;

    /// The round routine: the round message (and what a mode does with it), the requests to the
    /// spawn points, the round props.
    platform::Routine SpawnRound();
    /// Posts the result to the web service; the reply is not read.
    platform::Routine AddHighScore(std::string username, int rounds, int seconds);

    /// Whether the set-up found its car and HUD, so that a match runs.
    bool matchRunning() const { return running_; }

    /// The rules this manager runs the rounds by.
    const Rules& rules() const { return rules_; }

    /// The result text for a match of `rounds` cleared rounds that lasted minutes' seconds''.
    static std::string ResultText(int rounds, int minutes, int seconds, int credits);
    /// Cars in round `round` (not a boss round) before the cap, with `perRound` cars per round
    /// number; with randomFromRoundSix, rounds from 6 on draw 3 to 6 instead.
    static int NormalRoundCars(int round, int perRound, bool randomFromRoundSix);
    /// The idle countdown's text for a whole part of 0 to 4: "GAME OVER IN  " and whole + 1.
    static std::string IdleText(int whole);

    /// One frame of a car's idle box: the car's position is compared with `lastPosition` on x and
    /// height (not z), strictly within ±sensibility.
    struct IdleTick {
        /// Left the box: lastPosition re-centred and the countdown re-armed.
        bool moved = false;
        /// (moved) The countdown had started before it was re-armed.
        bool wasCounting = false;
        /// Standing: the countdown's whole part is 0 to 4, so IdleText(whole) is due.
        bool showCount = false;
        int whole = 0;
        /// Standing, and the countdown has run out.
        bool expired = false;
    };
    static IdleTick IdleStep(const platform::Vector3& position, platform::Vector3& lastPosition,
                             float& countDown, float noMoveTime, float sensibility, float dt);

protected:
    explicit SurvivalRounds(const Rules& rules);

    // What each mode shows or does at the shared steps.
    /// The round routine's first step: "STARTING ROUND " + round on the mode's HUDs, and the
    /// revives where a mode has them.
    virtual void BeginRound() = 0;
    /// The round message's wait is over: hide it.
    virtual void EndRoundMessage() = 0;
    /// The enemies left, on every count label of the mode.
    virtual void ShowEnemyCount(int left);
    /// A round was cleared and `round` moved on: show it.
    virtual void RoundCleared();

    /// Steps 4 and 5 of the frame step: the enemy count of the Round phase with the cleared round,
    /// then the countdown that starts the next round routine.
    void StepRounds(float dt);
    /// The spawn points the rounds use: the first min(numberOfSpawnPoint, spawnPoints) entries.
    int UsableSpawnPoints() const;
    void RemakeProps();
    /// Stops the clock for the result: seconds and minutes of the whole seconds t, and the time
    /// bonus added to CurrentMoney. Returns t.
    int SettleTime();
    static void DestroyEnemies();
    /// Reads the player save, adds the credits, posts the score when logged in, writes it back
    /// (a save that is missing or cannot be read is left as it is).
    void PayCredits(int wholeSeconds);

    /// Shows a message panel: the panel on, its text enabled and reading text.
    static void ShowMessage(const platform::Ref<platform::GameObject>& panel,
                            const platform::Ref<platform::Text>& label, const std::string& text);

    bool running_ = false;

private:
    Rules rules_;
};
