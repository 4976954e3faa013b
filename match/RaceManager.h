#pragma once
// The single-player survival match: it places the car the menu carried in at the player's start,
// switches its driving, health and nitro on, then runs rounds of enemy cars asked from the arena's
// spawn points (bosses every fifth round) until the car is destroyed or left standing too long.
// At the end it shows the result, pays the credits into the player save, posts the score when the
// profile is logged in and returns to the menu. The pause menu can end the match early or save it
// to the resume file, from which the next start of this manager carries on.
//
// The round cycle, the props, the idle box, the credits and the score post are the survival
// managers' shared code (match/SurvivalRounds.h), run here with a 3 s round message, random sizes
// from round 6 on, 10 credits a cleared round number and a time bonus of one credit in 4 s; the
// car, the resume file and the idle timeout are the one-player managers' (match/SinglePlayerRounds.h).
//
// - The match ends once: the first frame without a live car, or exitToGarage(), starts gameOver.
//   The frame's step, and with it the death test, runs after every component's update of the
//   frame, so a power-up that holds the car's health has put it back before the test reads it.
//   After that the match step does nothing more.
// - A scene that holds no car tagged "Player" or no HUD "_UI" when the manager starts runs no
//   match: the manager says so in the log and stays idle (it is then only the mode marker).
#include <string>

#include "match/SinglePlayerRounds.h"

class RaceManager : public SinglePlayerRounds {
public:
    RaceManager();

    platform::Ref<platform::GameObject> gameOverText;
    platform::Ref<platform::GameObject> gameOverHeader;

    /// The match set-up.
    void Start() override;
    /// The match step, death test first. It runs in the late update, after every component's
    /// update of the frame: an item granted at run time updates after the manager, and an armour
    /// or a star must undo a lethal hit before the death test reads it.
    void LateUpdate() override;

    /// The pause menu's exit (after it has set the car's health to 0): ends the match once.
    void exitToGarage();
    /// The end of the match: the result, the credits, the score post, the menu.
    platform::Routine gameOver();
    /// Loads the menu scene, waiting frame by frame until it is done.
    platform::Routine LoadMainMenu();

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
    void BindHud(platform::GameObject& hud);
};
