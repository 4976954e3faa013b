/*
 * Moves save records between memory and disk. Read checks what the path is, decodes the bytes and
 * picks the record type by the stored class name; Write encodes the whole record first and then
 * replaces the file. Lower-level failures are rethrown as SaveLoadError or SaveWriteError. The
 * library name is shared by all writes in the process.
 */
#include "frontend/Data/SaveFile.h"

#include <new>

#include "platform/io/File.h"
#include "platform/io/Nrbf.h"

namespace {

// A local static is built on first use, so the name can be set or read even while other static
// objects are being initialised.
std::string& Library() {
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
        const platform::FileKind kind = platform::File::KindOf(path);
        if (kind == platform::FileKind::Missing) return std::nullopt;
        if (kind != platform::FileKind::Regular)
            throw SaveLoadError(path + " is " + platform::Describe(kind) + ", not a save file");
        const platform::NrbfRecord record = platform::ReadNrbf(platform::File::ReadAllBytes(path));
        if (record.className == DataSave::kClassName) return DataSave::FromRecord(record);
        if (record.className == GameDataSave::kClassName) return GameDataSave::FromRecord(record);
        throw platform::NrbfError("a " + record.className + " record is not a save record");
    } catch (const SaveLoadError&) {
        // Already in its final form; without this handler the std::exception one below would catch
        // it and put the path in front a second time.
        throw;
    } catch (const platform::NrbfError& e) {
        throw SaveLoadError(path + ": " + e.what());
    } catch (const platform::FileError& e) {
        throw SaveLoadError(e.what());
    } catch (const std::bad_alloc&) {
        // Has to stand before the std::exception handler, which would otherwise take it, since
        // bad_alloc derives from that class.
        throw SaveLoadError(path + ": out of memory while reading the save");
    } catch (const std::exception& e) {
        throw SaveLoadError(path + ": " + e.what());
    }
}

std::vector<std::uint8_t> SaveFile::Encode(const SaveRecord& record) {
    try {
        platform::NrbfRecord stored = std::visit([](const auto& r) { return r.ToRecord(); }, record);
        stored.libraryName = LibraryName();
        std::vector<std::uint8_t> bytes = platform::WriteNrbf(stored);
        // Read loads the file through ReadAllBytes, so a larger save could be written but not
        // loaded again; a save of exactly the limit still passes.
        if (bytes.size() > platform::File::kMaxReadBytes) {
            throw SaveWriteError("the save would take " + std::to_string(bytes.size()) +
                                 " bytes, more than a save may (" +
                                 std::to_string(platform::File::kMaxReadBytes) + ")");
        }
        return bytes;
    } catch (const SaveWriteError&) {
        throw;
    } catch (const platform::NrbfError& e) {
        throw SaveWriteError(std::string("the save cannot be stored: ") + e.what());
    } catch (const std::bad_alloc&) {
        throw SaveWriteError("out of memory while storing the save");
    }
}

void SaveFile::Write(const std::string& path, const SaveRecord& record) {
    // Encoding finishes before the file is touched, so a record that cannot be stored leaves the
    // old save alone. The lambda adds the path, which Encode does not know, to the message.
    const std::vector<std::uint8_t> bytes = [&] {
        try {
            return Encode(record);
        } catch (const SaveWriteError& e) {
            throw SaveWriteError(path + ": " + e.what());
        }
    }();
    try {
        platform::File::WriteAllBytes(path, bytes);
    } catch (const platform::FileError& e) {
        throw SaveWriteError(e.what());
    }
}
