#pragma once
// Survival for two players on one split screen. Player one's car (tag "Player") has its HUD under
// "_UI", player two's (tag "Player2") under "_UI_P2". The rounds are the survival managers' shared
// code (match/SurvivalRounds.h) with a 5 s round message, round x enemysPerRound cars in every
// normal round, 6 credits a cleared round number and a time bonus of one credit in 5 s.
//
// - Both cars are found once at the set-up and kept, inactive ones included. A car that is
//   destroyed, or left standing in its ±NoMoveSensibility box for NoMoveTime, drops out: it is
//   switched off (not destroyed) and its HUD shows the drop-out notice until the next round's
//   routine revives it. The match ends in the first frame in which both are out.
// - The death tests run after every component's frame update (LateUpdate), so an item that
//   undoes a lethal hit in its own update has done so before they read the health.
// - The clock runs every frame until the match ends, whoever is alive; once the end has started
//   the frame step does nothing, so the credits and the post are those of the result text.
// - There is no resume file and no save and exit. The credits and the score post (the two-player
//   path) go to the player save, which is player one's profile.
// - A scene that holds no car tagged "Player" or no HUD "_UI" when the manager starts runs no
//   match: the manager says so in the log and stays idle (it is then only the mode marker). A
//   scene without player two's car plays as though player two were out for good.
#include "match/SurvivalRounds.h"

class Health;
class P2_Health;

class MP_RaceManager : public SurvivalRounds {
public:
    MP_RaceManager();

    bool debugCoundown = true;
    platform::Ref<platform::GameObject> gameOverText;

    // Player two's twins and both players' own state.
    platform::Ref<platform::GameObject> player2;
    platform::Ref<platform::GameObject> playerSpawn2;
    platform::Vector3 lastPosition2{0.0f};
    float NoMoveCountDown2 = 0.0f;
    bool playerDied = false;
    bool player2Died = false;
    platform::Ref<platform::Text> roundCounterP2;
    platform::Ref<platform::Text> enemyCountP2;
    platform::Ref<platform::GameObject> inGameI2;
    platform::Ref<platform::Text> inGameMessage2;
    platform::Ref<platform::GameObject> CountDownI;
    platform::Ref<platform::GameObject> CountDownI2;
    platform::Ref<platform::Text> CountMessage;
    platform::Ref<platform::Text> CountMessage2;
    platform::Ref<platform::GameObject> gameOverIP1;
    platform::Ref<platform::GameObject> gameOverIP2;

    /// The match set-up.
    void Start() override;
    /// The frame step: the idle boxes, the clock and the round cycle.
    void Update() override;
    /// The death tests, the end when both are out, and the drop-out notices.
    void LateUpdate() override;

    /// The pause menu's exit: starts the end when it has not started yet.
    void exitToGarage();
    /// The idle timeout step of player one's car.
    void checkPosition();
    /// The idle timeout step of player two's car.
    void checkPosition2();

    /// The end of the match: both cars removed, the result, the credits, the score post, the menu.
    platform::Routine gameOver();
    /// Loads the menu scene, waiting frame by frame until it is done.
    platform::Routine LoadMainMenu();

    /// The drop-out notice.
    static constexpr const char* kDropOutText = "GAME OVER\n YOU WILL RESPAWN IN THE NEXT ROUND";

    static void Reflect(platform::Fields<MP_RaceManager>& f) {
        using C = MP_RaceManager;
        f.field("debugCoundown", &C::debugCoundown)
            .field("player", &C::player)
            .field("playerSpawn", &C::playerSpawn)
            .field("ArenaName", &C::ArenaName)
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
            .field("enemysPerRound", &C::enemysPerRound)
            .field("spawnDelay", &C::spawnDelay)
            .field("countdown", &C::countdown)
            .field("round", &C::round)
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
            .field("player2", &C::player2)
            .field("playerSpawn2", &C::playerSpawn2)
            .field("lastPosition2", &C::lastPosition2)
            .field("NoMoveCountDown2", &C::NoMoveCountDown2)
            .field("playerDied", &C::playerDied)
            .field("player2Died", &C::player2Died)
            .field("roundCounterP2", &C::roundCounterP2)
            .field("enemyCountP2", &C::enemyCountP2)
            .field("inGameI2", &C::inGameI2)
            .field("inGameMessage2", &C::inGameMessage2)
            .field("CountDownI", &C::CountDownI)
            .field("CountDownI2", &C::CountDownI2)
            .field("CountMessage", &C::CountMessage)
            .field("CountMessage2", &C::CountMessage2)
            .field("gameOverIP1", &C::gameOverIP1)
            .field("gameOverIP2", &C::gameOverIP2)
            .method("exitToGarage", &C::exitToGarage)
            .method("checkPosition", &C::checkPosition)
            .method("checkPosition2", &C::checkPosition2)
            .method("SpawnRound", &C::SpawnRound)
            .method("gameOver", &C::gameOver)
            .method("LoadMainMenu", &C::LoadMainMenu);
    }

protected:
    void BeginRound() override;
    void EndRoundMessage() override;
    void ShowEnemyCount(int left) override;
    void RoundCleared() override;

private:
    /// One player's car, HUD and idle state, as the shared steps need them.
    struct Side;
    Side PlayerOne();
    Side PlayerTwo();
    /// The car is there, active, and its health above 0.99.
    static bool Alive(const Side& side);
    void IdleStep(const Side& side);
    void BindHud(platform::GameObject& hud, bool playerTwo);
    void PlaceCars(platform::GameObject& one, platform::GameObject* two);
    void RevivePlayerOne();
    void RevivePlayerTwo();

    /// The cars' health components, taken with the cars at the set-up.
    platform::Ref<Health> health_;
    platform::Ref<P2_Health> health2_;
};
