/*
 * Gives tests the in-memory values that match the stored sample files; each call returns a fresh
 * copy that a test may alter.
 */
#pragma once
// The records of the sample save files in tests/fixtures/nrbf, as the game holds them.

#include "frontend/Data/DataSave.h"
#include "frontend/Data/GameDataSave.h"

namespace savetest {

inline DataSave SamplePlayer() {
    DataSave d;
    d.Money = 1234;
    // The fractions in both samples, such as 1012.5 and 321.75, are exact in binary, so records
    // can be compared without a tolerance.
    d.ELO = 1012.5f;
    d.GameToRank = 3;
    d.OwnedCars = {true, false, true};
    // Inner rows differ in length and the last is empty, which covers zero-length arrays.
    d.OwnedAdd = {{true, false}, {false}, {}};
    d.OwnedColors = {{true, false, false, true}, {true, false, false, false}, {true, true, true, true}};
    d.currentCar = 2;
    d.currentArena = 1;
    d.currentGameMode = "DeathMatch";
    d.Control = 4;
    d.HighScoreRounds = 17;
    d.HighScoreSeconds = 905;
    d.actives = {{true, false}, {false}, {}};
    d.activeColors = {{1.0f, 0.0f, 0.0f, 1.0f}, {0.25f, 0.5f, 0.75f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}};
    d.username = "racer1";
    d.logged = true;
    d.OwnedLevels = {true, false, false, true};
    d.tutorial = false;
    d.wiki = true;
    return d;
}

inline GameDataSave SampleGame() {
    return GameDataSave(2, 7, 6, 321.75f);
}

}  // namespace savetest
