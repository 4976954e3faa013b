#include "frontend/Data/SaveSystem.h"

#include "frontend/Data/SaveFile.h"
#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"

std::string SaveSystem::PlayerPath() {
    return platform::DataFolder::Path().string() + kFileName;
}

std::optional<DataSave> SaveSystem::LoadPlayer() {
    std::optional<SaveRecord> record = SaveFile::Read(PlayerPath());
    if (!record || !std::holds_alternative<DataSave>(*record)) return std::nullopt;
    return std::get<DataSave>(std::move(*record));
}

void SaveSystem::SavePlayer(const DataSave& data) {
    SaveFile::Write(PlayerPath(), data);
}

bool SaveSystem::SavePlayer(PlayerProfileSource& SM) {
    if (!SM.profileReady()) {
        platform::LogOnce(platform::LogLevel::Warning, "profile-not-ready",
                          "profile: not saved, the hub has not restored or made a profile yet");
        return false;
    }
    SavePlayer(SM.ProfileRecord());
    return true;
}
