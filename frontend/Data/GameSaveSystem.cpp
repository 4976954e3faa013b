/*
 * Ties the resume record to its fixed path and leaves the file format and error handling to
 * SaveFile.
 */
#include "frontend/Data/GameSaveSystem.h"

#include "frontend/Data/SaveFile.h"
#include "platform/io/DataFolder.h"
#include "platform/io/File.h"

std::string GameSaveSystem::GamePath() {
    // Plain string joining works because kFileName brings its own leading slash.
    return platform::DataFolder::Path().string() + kFileName;
}

void GameSaveSystem::SaveGame(const GameDataSave& data) {
    SaveFile::Write(GamePath(), data);
}

std::optional<GameDataSave> GameSaveSystem::LoadGame() {
    std::optional<SaveRecord> record = SaveFile::Read(GamePath());
    if (!record || !std::holds_alternative<GameDataSave>(*record)) return std::nullopt;
    return std::get<GameDataSave>(*record);
}

void GameSaveSystem::deleteSave() {
    platform::File::Delete(GamePath());
}
