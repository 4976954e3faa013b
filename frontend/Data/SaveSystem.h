#pragma once
// The player save file: the data folder's path followed by "/player.vx". No state of its own.

#include <optional>
#include <string>

#include "frontend/Data/DataSave.h"

class SelectionMenuManager;

class SaveSystem {
public:
    static constexpr const char* kFileName = "/player.vx";

    /// The saved profile; none when there is no player save file, or when it holds a resume record.
    /// Throws SaveLoadError for a file that exists but cannot be read as a record, and
    /// platform::FileError when the data folder cannot be made.
    static std::optional<DataSave> LoadPlayer();

    /// Writes the record whole, replacing the previous save atomically.
    static void SavePlayer(const DataSave& data);

    /// Writes the snapshot of the hub's profile, DataSave(SM). Until the hub's start-up has built
    /// or restored a profile this writes nothing and returns false, so a save file is never
    /// replaced by a profile that was not loaded. Defined with the game, not with the save tools.
    static bool SavePlayer(SelectionMenuManager& SM);

    static std::string PlayerPath();
};
