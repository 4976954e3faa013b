/*
 * Keeps the resume save in one file of the data folder, leaving the format to SaveFile. Saving and
 * loading turn a failure to find the folder into the same error types that SaveFile throws, so
 * callers have one type to catch for each direction.
 */
#include "frontend/Data/GameSaveSystem.h"

#include "frontend/Data/SaveFile.h"
#include "platform/core/Log.h"
#include "platform/io/DataFolder.h"
#include "platform/io/File.h"

std::string GameSaveSystem::GamePath() {
    return platform::DataFolder::Path().string() + kFileName;
}

void GameSaveSystem::SaveGame(const GameDataSave& data) {
    std::string path;
    try {
        path = GamePath();
    } catch (const std::exception& e) {
        throw SaveWriteError(e.what());
    }
    SaveFile::Write(path, data);
}

std::optional<GameDataSave> GameSaveSystem::LoadGame() {
    std::string path;
    try {
        path = GamePath();
    } catch (const std::exception& e) {
        throw SaveLoadError(e.what());
    }
    std::optional<SaveRecord> record = SaveFile::Read(path);
    // A player record in this file counts as no saved match, not as a damaged file.
    if (!record || !std::holds_alternative<GameDataSave>(*record)) return std::nullopt;
    return std::get<GameDataSave>(*record);
}

bool GameSaveSystem::deleteSave() {
    try {
        const std::string path = GamePath();
        // The kind is tested first so that a folder of this name is never handed to Delete.
        if (platform::File::KindOf(path) == platform::FileKind::Folder) {
            platform::LogWarning("resume save: " + path + " is a folder and is left in place");
            return false;
        }
        platform::File::Delete(path);
        return true;
    } catch (const std::exception& e) {
        platform::LogWarning(std::string("resume save: not deleted: ") + e.what());
        return false;
    }
}
