#pragma once
// The lap race: the one-player survival rounds (match/SinglePlayerRounds.h) in a scene that holds
// its own car, with the laps of the race, `LapsNumber`, which each car's lap system reads. The
// race ends when the car is destroyed or idles out, as in survival, or when player one has driven
// all its laps: the lap system then starts this manager's end routine by name. It returns to the
// older menu scene "Main Menù", loaded by the manager itself and handed to the loading panel.
//
// - The end comes once: gameOver is the one entry (the frame step and the lap system both start
//   it); its first step tests and sets gameOverStarted, and it runs on the manager, which
//   outlives the car it destroys.
// - The death test runs after every component's frame update (LateUpdate), so an item that undoes
//   a lethal hit in its own update has done so before it reads the health.
// - The HUD panels `enemyCount`, `gameOverI`, `inGameI` and `loadingScreen` are scene references;
//   the result and the round message go to the first text on their panel or below it.
// - The pause menu finds no manager to end here: this class is none of the managers it asks for.
// - A scene that holds no car tagged "Player" or no HUD "_UI" when the manager starts runs no race
//   (the manager is then only the mode marker).
#include "match/SinglePlayerRounds.h"

class RaceManagerRacer : public SinglePlayerRounds {
public:
    RaceManagerRacer();

    int LapsNumber = 0;

    /// The race set-up.
    void Start() override;
    /// The frame steps with a live car.
    void Update() override;
    /// The death test.
    void LateUpdate() override;

    /// The end of the race, once: the result, the credits, the score post, the menu.
    platform::Routine gameOver();
    /// Loads "Main Menù", waiting frame by frame until it is done.
    platform::Routine LoadMainMenu();

    static void Reflect(platform::Fields<RaceManagerRacer>& f) {
        using C = RaceManagerRacer;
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
            .field("roundCounter", &C::roundCounter)
            .field("inGameMessage", &C::inGameMessage)
            .field("gameOverT", &C::gameOverT)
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
            .field("LapsNumber", &C::LapsNumber)
            .method("saveAndExit", &C::saveAndExit)
            .method("checkPosition", &C::checkPosition)
            .method("SpawnRound", &C::SpawnRound)
            .method("gameOver", &C::gameOver)
            .method("LoadMainMenu", &C::LoadMainMenu);
    }

    /// The result text: "GAME OVER", a line break and the survival result.
    static std::string RaceResultText(int rounds, int minutes, int seconds, int credits);
};
