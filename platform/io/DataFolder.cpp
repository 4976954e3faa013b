/*
 * Resolves one process-wide folder from an explicitly set path, the environment or the account
 * database, in that order of preference. Two function-local statics hold the state: the path given
 * to Set and the path that Path settled on. Set clears the second, so the next Path call resolves
 * again, while Default and Location change neither.
 */
#include "platform/io/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/io/File.h"

namespace platform {
namespace {

constexpr const char* kFolderName = "carcombat";

std::filesystem::path& Chosen() {
    static std::filesystem::path chosen;
    return chosen;
}

std::filesystem::path& Current() {
    static std::filesystem::path current;
    return current;
}

std::filesystem::path HomeFolder() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0') return home;
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf gives -1 when the system states no size, so a fixed size stands in.
    if (size <= 0) size = 16384;
    std::vector<char> buffer(static_cast<std::size_t>(size), '\0');
    struct passwd entry {};
    struct passwd* found = nullptr;
    // A user id without an account entry still returns 0 but leaves found null, so both are
    // tested.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] != '\0') {
        // pw_dir points into buffer; the returned path copies the text before buffer is destroyed.
        return found->pw_dir;
    }
    throw FileError("no home folder is known for the per-user data folder; use --data-dir");
}

}  // namespace

void DataFolder::Set(const std::filesystem::path& folder) {
    Chosen() = folder;
    Current().clear();
}

std::filesystem::path DataFolder::Default() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid for XDG_DATA_HOME and are ignored.
    if (xdg != nullptr && xdg[0] == '/') return std::filesystem::path(xdg) / kFolderName;
    return HomeFolder() / ".local" / "share" / kFolderName;
}

std::filesystem::path DataFolder::Location() {
    return Chosen().empty() ? Default() : Chosen();
}

std::filesystem::path DataFolder::Path() {
    std::filesystem::path& current = Current();
    // If Default throws, current stays empty and the next call tries again.
    if (current.empty()) current = Chosen().empty() ? Default() : Chosen();
    std::error_code error;
    std::filesystem::create_directories(current, error);
    if (error) throw FileError("cannot create the data folder " + current.string() + ": " + error.message());
    if (!std::filesystem::is_directory(current, error)) {
        throw FileError("the data folder " + current.string() + " is not a folder");
    }
    return current;
}

}  // namespace platform
