// The profile held by the hub, turned into the player save record.
#include "frontend/Data/DataSave.h"
#include "frontend/Menu/SelectionMenuManager.h"

DataSave SelectionMenuManager::ProfileRecord() {
    DataSave record;
    if (Money < 0) Money = 0;
    // A rating that is not a number compares false and passes unchanged.
    if (ELO < 0.0f) ELO = 0.0f;
    record.Money = Money;
    record.ELO = ELO;
    record.GameToRank = GameToRank;
    record.OwnedCars = OwnedCars;
    record.OwnedAdd = OwnedAddons;
    record.OwnedColors = OwnedColors;
    record.currentCar = currentCar;
    record.currentArena = currentLevel;
    record.currentGameMode = currentGameMode;
    record.Control = Control;
    record.HighScoreRounds = HighScoreRounds;
    record.HighScoreSeconds = HighScoreSeconds;
    record.actives = actives;
    for (const platform::Color& c : activeColors) record.activeColors.push_back({c.r, c.g, c.b, c.a});
    record.username = username;
    record.logged = logged;
    record.OwnedLevels = OwnedLevels;
    record.tutorial = tutorial;
    record.wiki = wikiCompleted;
    return record;
}
