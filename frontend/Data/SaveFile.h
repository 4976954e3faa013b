#pragma once
// Reading and writing one save record file; shared by the two save services and the save tool.
//
// A save is written whole to a temporary file beside the target and renamed over it, so a write
// cut short leaves the previous save readable. A file that exists but does not hold one of the
// two save records (damaged, cut short, another class, a folder or a device in its place, or a
// read that failed for any other reason, memory included) is a SaveLoadError, which callers can
// tell apart from "no file" (an empty result). A save that cannot be written (the record does not
// fit the format's limits, the disk or folder refuses it) is a SaveWriteError, raised before the
// file is touched or with the file left as it was.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "frontend/Data/DataSave.h"
#include "frontend/Data/GameDataSave.h"

/// A save file that exists but cannot be read as a save record.
class SaveLoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A save that was not written; the file keeps what it had.
class SaveWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using SaveRecord = std::variant<DataSave, GameDataSave>;

class SaveFile {
public:
    /// The library name written beside both record classes (the "save.libraryName" setting).
    static void SetLibraryName(std::string name);
    static const std::string& LibraryName();

    /// The record in the file; empty when there is no such file. Throws SaveLoadError.
    static std::optional<SaveRecord> Read(const std::string& path);

    /// The stored bytes of the record, checked to read back: throws SaveWriteError for a record
    /// the reader would refuse (over the format's limits, or a file larger than reads take).
    static std::vector<std::uint8_t> Encode(const SaveRecord& record);

    /// Replaces the file with the record. Throws SaveWriteError when it cannot be stored or the
    /// file cannot be written; the previous file is then left as it was.
    static void Write(const std::string& path, const SaveRecord& record);
};
