#pragma once
// The single-player survival match: it places the car the menu carried in at the player's start,
// switches its driving, health and nitro on, then runs rounds of enemy cars asked from the arena's
// spawn points (bosses every fifth round) until the car is destroyed or left standing too long.
// At the end it shows the result, pays the credits into the player save, posts the score when the
// profile is logged in and returns to the menu. The pause menu can end the match early or save it
// to the resume file, from which the next start of this manager carries on.
//
// - The round cycle is the phase `spawn`: Countdown (RoundDelay s) -> Spawning (the SpawnRound
//   routine) -> Round (enemies counted every frame from 1 s after spawning) -> Countdown.
// - The match ends once: the first frame without a live car, or exitToGarage(), starts gameOver.
//   After that the match step does nothing more.
// - Only the usable part of each scene list is read: min(numberOfSpawnPoint, spawnPoints) points
//   and min(DynamicNum, DynamicPosition) props, so a short list cannot stall the round routine.
//   A boss round with a single usable point pauses after its boss, as a two-point arena does.
// - A scene that holds no car tagged "Player" or no HUD "_UI" when the manager starts runs no
//   match: the manager says so in the log and stays idle (it is then only the mode marker).
// - At the end, a player save that is missing or cannot be read is left as it is: no credits, no
//   score post, no write; the menu is loaded all the same. A resume file that cannot be read
//   counts as none.
// - The score post is sent when its routine starts and is handed to the web client if the match
//   scene goes before the reply, so it reaches the service even though the menu load starts in
//   the same frame. Its reply is not read.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/ui/Text.h"

class Health;

class RaceManager : public platform::Component {
public:
    /// The phase of the round cycle.
    enum spawning {
        Round = 0,     ///< enemies on the field are counted
        Spawning = 1,  ///< the round routine is releasing cars
        Countdown = 2  ///< waiting before the next round
    };

    RaceManager();

    bool debugCountdown = true;
    platform::Ref<platform::GameObject> player;
    platform::Ref<platform::GameObject> playerSpawn;
    std::string ArenaName;
    int ArenaId = 0;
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
    platform::Ref<platform::GameObject> gameOverText;
    platform::Ref<platform::Text> roundCounter;
    platform::Ref<platform::Text> inGameMessage;
    platform::Ref<platform::Text> gameOverT;
    platform::Ref<platform::GameObject> gameOverHeader;
    int enemysPerRound = 1;
    int spawnDelay = 5;
    float countdown = 0.0f;
    int round = 1;
    int contatore = 0;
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
    bool used = false;

    /// The match set-up.
    void Start() override;
    /// The match step.
    void Update() override;

    /// The pause menu's exit (after it has set the car's health to 0): ends the match once.
    void exitToGarage();
    /// The pause menu's save and exit: writes the resume file and switches the car off.
    void saveAndExit();
    /// The idle timeout step.
    void checkPosition();

    /// The round routine: the round message, the requests to the spawn points, the round props.
    platform::Routine SpawnRound();
    /// The end of the match: the result, the credits, the score post, the menu.
    platform::Routine gameOver();
    /// Posts the result to the web service; the reply is not read.
    platform::Routine AddHighScore(std::string username, int rounds, int seconds);
    /// Loads the menu scene, waiting frame by frame until it is done.
    platform::Routine LoadMainMenu();

    /// The result text for a match of `rounds` cleared rounds that lasted minutes' seconds''.
    static std::string ResultText(int rounds, int minutes, int seconds, int credits);
    /// Cars in round `round` (not a boss round) before the cap, with `perRound` cars per round
    /// number; rounds from 6 on draw 3 to 6.
    static int NormalRoundCars(int round, int perRound);

    /// Whether the set-up found its car and HUD, so that a match runs.
    bool matchRunning() const { return running_; }

    static void Reflect(platform::Fields<RaceManager>& f) {
        using C = RaceManager;
        f.field("debugCountdown", &C::debugCountdown)
            .field("player", &C::player)
            .field("playerSpawn", &C::playerSpawn)
            .field("ArenaName", &C::ArenaName)
            .field("ArenaId", &C::ArenaId)
            .field("timer", &C::timer)
            .field("addHighScoreURL", &C::addHighScoreURL)
            .field("DynamicPrefab", &C::DynamicPrefab)
            .field("DynamicNum", &C::DynamicNum)
            .field("DynamicPosition", &C::DynamicPosition)
            .field("DynamicObjects", &C::DynamicObjects)
            .field("DynamicFolder", &C::DynamicFolder)
            .field("enemyCount", &C::enemyCount)
            .field("gameOverI", &C::gameOverI)
            .field("inGameI", &C::inGameI)
            .field("loadingScreen", &C::loadingScreen)
            .field("gameOverText", &C::gameOverText)
            .field("roundCounter", &C::roundCounter)
            .field("inGameMessage", &C::inGameMessage)
            .field("gameOverT", &C::gameOverT)
            .field("gameOverHeader", &C::gameOverHeader)
            .field("enemysPerRound", &C::enemysPerRound)
            .field("spawnDelay", &C::spawnDelay)
            .field("countdown", &C::countdown)
            .field("round", &C::round)
            .field("contatore", &C::contatore)
            .field("seconds", &C::seconds)
            .field("minutes", &C::minutes)
            .field("RoundDelay", &C::RoundDelay)
            .field("numberOfSpawnPoint", &C::numberOfSpawnPoint)
            .field("spawnPoints", &C::spawnPoints)
            .field("spawn", &C::spawn)
            .field("checkCountdown", &C::checkCountdown)
            .field("gameOverStarted", &C::gameOverStarted)
            .field("CurrentMoney", &C::CurrentMoney)
            .field("NoMoveTime", &C::NoMoveTime)
            .field("NoMoveCountDown", &C::NoMoveCountDown)
            .field("NoMoveSensibility", &C::NoMoveSensibility)
            .field("lastPosition", &C::lastPosition)
            .field("notQuitted", &C::notQuitted)
            .field("used", &C::used)
            .method("exitToGarage", &C::exitToGarage)
            .method("saveAndExit", &C::saveAndExit)
            .method("checkPosition", &C::checkPosition)
            .method("SpawnRound", &C::SpawnRound)
            .method("gameOver", &C::gameOver)
            .method("LoadMainMenu", &C::LoadMainMenu);
    }

private:
    /// The car's health component, or null for no car or a car without one.
    Health* CarHealth() const;
    /// The spawn points the rounds use: the first min(numberOfSpawnPoint, spawnPoints) entries.
    int UsableSpawnPoints() const;
    /// Shows "InGameMessages" with its text enabled, reading text.
    void ShowMessage(const std::string& text);
    void BindHud(platform::GameObject& hud);
    void RemakeProps();
    /// Reads the player save, adds the credits, posts the score when logged in, writes it back.
    void PayCredits(int wholeSeconds);
    /// Asks the loading panel for the menu scene.
    void LoadMenu();

    /// The car taken at set-up; the end of the match removes it, active or not.
    platform::Ref<platform::GameObject> setUpCar_;
    bool running_ = false;
};
