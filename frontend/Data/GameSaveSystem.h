#pragma once
// The resume save file: the data folder's path followed by "/game.vx". No state of its own.

#include <optional>
#include <string>

#include "frontend/Data/GameDataSave.h"

class GameSaveSystem {
public:
    static constexpr const char* kFileName = "/game.vx";

    /// Writes the record whole, replacing the previous save atomically. Throws SaveWriteError
    /// when it is not written; the previous file then stays as it was.
    static void SaveGame(const GameDataSave& data);

    /// The saved match; none when there is no resume save file, or when it holds a player record.
    /// Throws SaveLoadError for a file that exists but cannot be read as a record, and when the
    /// data folder cannot be made.
    static std::optional<GameDataSave> LoadGame();

    /// Deletes the resume save file whenever it exists, readable or not, so a damaged one cannot
    /// block later match launches. Never throws: false (with a log line) when a file stays, such
    /// as a folder of that name.
    static bool deleteSave();

    static std::string GamePath();
};
