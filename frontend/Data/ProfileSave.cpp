// The profile held by the hub, turned into the player save record and written.
#include "frontend/Data/DataSave.h"
#include "frontend/Data/SaveSystem.h"
#include "frontend/Menu/SelectionMenuManager.h"
#include "platform/core/Log.h"

DataSave::DataSave(SelectionMenuManager& SM) {
    if (SM.Money < 0) SM.Money = 0;
    // A rating that is not a number compares false and passes unchanged.
    if (SM.ELO < 0.0f) SM.ELO = 0.0f;
    Money = SM.Money;
    ELO = SM.ELO;
    GameToRank = SM.GameToRank;
    OwnedCars = SM.OwnedCars;
    OwnedAdd = SM.OwnedAddons;
    OwnedColors = SM.OwnedColors;
    currentCar = SM.currentCar;
    currentArena = SM.currentLevel;
    currentGameMode = SM.currentGameMode;
    Control = SM.Control;
    HighScoreRounds = SM.HighScoreRounds;
    HighScoreSeconds = SM.HighScoreSeconds;
    actives = SM.actives;
    for (const platform::Color& c : SM.activeColors) activeColors.push_back({c.r, c.g, c.b, c.a});
    username = SM.username;
    logged = SM.logged;
    OwnedLevels = SM.OwnedLevels;
    tutorial = SM.tutorial;
    wiki = SM.wikiCompleted;
}

bool SaveSystem::SavePlayer(SelectionMenuManager& SM) {
    if (!SM.profileReady()) {
        platform::LogOnce(platform::LogLevel::Warning, "profile-not-ready",
                          "profile: not saved, the hub has not restored or made a profile yet");
        return false;
    }
    SavePlayer(DataSave(SM));
    return true;
}
