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
    /// A save of the profile was not written (the reason given); the file keeps what it had.
    virtual void SaveFailed(const std::string& why) = 0;

protected:
    ~PlayerProfileSource() = default;
};

class SaveSystem {
public:
    static constexpr const char* kFileName = "/player.vx";

    /// The saved profile; none when there is no player save file, or when it holds a resume record.
    /// Throws SaveLoadError for a file that exists but cannot be read as a record, and when the
    /// data folder cannot be made.
    static std::optional<DataSave> LoadPlayer();

    /// Writes the record whole, replacing the previous save atomically. Throws SaveWriteError
    /// when it is not written (the previous save then stays as it was), also while the player
    /// save is kept (below).
    static void SavePlayer(const DataSave& data);

    /// Writes the snapshot of the hub's profile. Until the hub's start-up has built or restored a
    /// profile this writes nothing and returns false, so a save file is never replaced by a
    /// profile that was not loaded. A save that is not written is handed to SM.SaveFailed and
    /// returns false; it never throws for that.
    static bool SavePlayer(PlayerProfileSource& SM);

    /// For the rest of the run the player save in this data folder is kept as it is: it could be
    /// neither read nor copied aside, so nothing may be written over it.
    static void KeepUnreadable(const std::string& why);
    /// The player save in the current data folder is being kept as it is.
    static bool Kept();
    /// Lets saves replace the kept file again (a test that made one).
    static void StopKeeping();

    static std::string PlayerPath();
};
