/*
 * Moves either save record between disk and memory: Read picks the type from the stored class
 * name, and Write lets the variant's current type build the record.
 */
#include "frontend/Data/SaveFile.h"

#include "platform/io/File.h"

namespace {

std::string& Library() {
    // Built on first use, so the name is ready even if another file's static initialiser asks for
    // it.
    static std::string name(platform::kNrbfDefaultLibraryName);
    return name;
}

}  // namespace

void SaveFile::SetLibraryName(std::string name) {
    Library() = std::move(name);
}

const std::string& SaveFile::LibraryName() {
    return Library();
}

std::optional<SaveRecord> SaveFile::Read(const std::string& path) {
    try {
        if (!platform::File::Exists(path)) return std::nullopt;
        const platform::NrbfRecord record = platform::ReadNrbf(platform::File::ReadAllBytes(path));
        if (record.className == DataSave::kClassName) return DataSave::FromRecord(record);
        if (record.className == GameDataSave::kClassName) return GameDataSave::FromRecord(record);
        throw platform::NrbfError("a " + record.className + " record is not a save record");
    } catch (const platform::NrbfError& e) {
        // Parse errors get the path put in front; file errors below keep their own text.
        throw SaveLoadError(path + ": " + e.what());
    } catch (const platform::FileError& e) {
        throw SaveLoadError(e.what());
    }
}

void SaveFile::Write(const std::string& path, const SaveRecord& record) {
    platform::NrbfRecord stored = std::visit([](const auto& r) { return r.ToRecord(); }, record);
    // ToRecord leaves the library name to this step, which must come before WriteNrbf.
    stored.libraryName = LibraryName();
    platform::File::WriteAllBytes(path, platform::WriteNrbf(stored));
}
