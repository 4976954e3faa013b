#pragma once
// The player save file: the data folder's path followed by "/player.vx". No state of its own.

#include <optional>
#include <string>

#include "frontend/Data/DataSave.h"

/// What holds the live player profile: the hub. The save module writes it without knowing the
/// screens above it.
class PlayerProfileSource {
public:
    /// The profile has been built or restored, so it may replace the save file.
    virtual bool profileReady() const = 0;
    /// The snapshot of the profile as the player save record. It may clamp the profile's own
    /// values (negative credits or rating become 0 in both).
    virtual DataSave ProfileRecord() = 0;

protected:
    ~PlayerProfileSource() = default;
};

class SaveSystem {
public:
    static constexpr const char* kFileName = "/player.vx";

    /// The saved profile; none when there is no player save file, or when it holds a resume record.
    /// Throws SaveLoadError for a file that exists but cannot be read as a record, and
    /// platform::FileError when the data folder cannot be made.
    static std::optional<DataSave> LoadPlayer();

    /// Writes the record whole, replacing the previous save atomically.
    static void SavePlayer(const DataSave& data);

    /// Writes the snapshot of the hub's profile. Until the hub's start-up has built or restored a
    /// profile this writes nothing and returns false, so a save file is never replaced by a
    /// profile that was not loaded.
    static bool SavePlayer(PlayerProfileSource& SM);

    static std::string PlayerPath();
};
