#pragma once
// The resume save file: the data folder's path followed by "/game.vx". No state of its own.

#include <optional>
#include <string>

#include "frontend/Data/GameDataSave.h"

class GameSaveSystem {
public:
    static constexpr const char* kFileName = "/game.vx";

    /// Writes the record whole, replacing the previous save atomically.
    static void SaveGame(const GameDataSave& data);

    /// The saved match; none when there is no resume save file, or when it holds a player record.
    /// Throws SaveLoadError for a file that exists but cannot be read as a record, and
    /// platform::FileError when the data folder cannot be made.
    static std::optional<GameDataSave> LoadGame();

    /// Deletes the resume save file whenever it exists, readable or not, so a damaged one cannot
    /// block later match launches.
    static void deleteSave();

    static std::string GamePath();
};
