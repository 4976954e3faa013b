/*
 * Loads and saves the player profile, and guards a save file that could not be read.
 * KeepUnreadable notes the file's path and the reason; from then on SavePlayer refuses to write to
 * that location until StopKeeping clears the note. The note is process-wide state and is not
 * stored on disk.
 */
#include "frontend/Data/SaveSystem.h"

#include "frontend/Data/SaveFile.h"
#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"

std::string SaveSystem::PlayerPath() {
    return platform::DataFolder::Path().string() + kFileName;
}

namespace {

// The player save that must not be written over, and why; empty when none is kept.
struct KeptSave {
    std::string path;
    std::string why;
};

KeptSave& Kept() {
    static KeptSave kept;
    return kept;
}

std::string PlayerLocation() {
    // The leading slash is cut off because joining a path with an absolute one drops the left
    // side: "/data" joined with "/player.vx" would give just "/player.vx".
    return (platform::DataFolder::Location() / std::string(SaveSystem::kFileName).substr(1)).string();
}

}  // namespace

void SaveSystem::KeepUnreadable(const std::string& why) {
    try {
        ::Kept() = {PlayerLocation(), why};
    } catch (const std::exception&) {
        ::Kept() = {std::string(kFileName), why};
    }
    platform::LogWarning("profile: the player save is kept as it is; nothing is saved over it: " + why);
}

bool SaveSystem::Kept() {
    // The leading colons pick the file's own function; a plain Kept here would be this member
    // function calling itself.
    const KeptSave& kept = ::Kept();
    if (kept.path.empty()) return false;
    try {
        // The guard belongs to one location: if the data folder has changed since, saving to the
        // new place is allowed.
        return kept.path == PlayerLocation();
    } catch (const std::exception&) {
        // When the location cannot be worked out, the answer leans towards not overwriting.
        return true;
    }
}

void SaveSystem::StopKeeping() {
    ::Kept() = {};
}

std::optional<DataSave> SaveSystem::LoadPlayer() {
    std::string path;
    try {
        path = PlayerPath();
    } catch (const std::exception& e) {
        throw SaveLoadError(e.what());
    }
    std::optional<SaveRecord> record = SaveFile::Read(path);
    if (!record || !std::holds_alternative<DataSave>(*record)) return std::nullopt;
    return std::get<DataSave>(std::move(*record));
}

void SaveSystem::SavePlayer(const DataSave& data) {
    if (Kept()) {
        throw SaveWriteError("the player save could not be read and is kept as it is (" + ::Kept().why + ")");
    }
    std::string path;
    try {
        path = PlayerPath();
    } catch (const std::exception& e) {
        throw SaveWriteError(e.what());
    }
    SaveFile::Write(path, data);
}

// Returns false in two different cases: a profile that is not ready is only logged, once, while a
// failed write is also reported to the source through SaveFailed. Exceptions other than
// SaveWriteError pass through to the caller.
bool SaveSystem::SavePlayer(PlayerProfileSource& SM) {
    if (!SM.profileReady()) {
        platform::LogOnce(platform::LogLevel::Warning, "profile-not-ready",
                          "profile: not saved, the hub has not restored or made a profile yet");
        return false;
    }
    try {
        SavePlayer(SM.ProfileRecord());
    } catch (const SaveWriteError& e) {
        platform::LogError(std::string("profile: not saved: ") + e.what());
        SM.SaveFailed(e.what());
        return false;
    }
    return true;
}
