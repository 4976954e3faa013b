/*
 * Ties the player record to its fixed path and leaves the file format to SaveFile.
 */
#include "frontend/Data/SaveSystem.h"

#include "frontend/Data/SaveFile.h"
#include "platform/io/DataFolder.h"

std::string SaveSystem::PlayerPath() {
    return platform::DataFolder::Path().string() + kFileName;
}

std::optional<DataSave> SaveSystem::LoadPlayer() {
    // PlayerPath runs outside Read's try block, so a folder failure stays a FileError.
    std::optional<SaveRecord> record = SaveFile::Read(PlayerPath());
    if (!record || !std::holds_alternative<DataSave>(*record)) return std::nullopt;
    return std::get<DataSave>(std::move(*record));
}

void SaveSystem::SavePlayer(const DataSave& data) {
    SaveFile::Write(PlayerPath(), data);
}
