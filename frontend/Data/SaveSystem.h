#pragma once
// The player save file: the data folder's path followed by "/player.vx". No state of its own.

#include <optional>
#include <string>

#include "frontend/Data/DataSave.h"

class SaveSystem {
public:
    static constexpr const char* kFileName = "/player.vx";

    /// The saved profile; none when there is no player save file, or when it holds a resume record.
    /// Throws SaveLoadError for a file that exists but cannot be read as a record, and
    /// platform::FileError when the data folder cannot be made.
    static std::optional<DataSave> LoadPlayer();

    /// Writes the record whole, replacing the previous save atomically.
    static void SavePlayer(const DataSave& data);

    static std::string PlayerPath();
};
