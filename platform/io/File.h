#pragma once
// Whole-file access for the game's own files (saves and the like).
//
// Design decisions:
// - Files are read and written whole; the game keeps nothing open between calls.
// - A whole-file write replaces the target atomically: the bytes go to a temporary file in the
//   target's folder, which is flushed and synced and then renamed over the target, so a write cut
//   short (a crash, a full disk, a size limit) leaves the previous file as it was and no
//   temporary file behind.
// - A write through a symbolic link replaces the link's target, so a save kept elsewhere through
//   a link stays there and the link stays a link.
// - Every failure of the operating system is a FileError naming the path and the reason; none is
//   ignored. Reads are bounded so that a huge file cannot exhaust memory, and only regular files
//   are opened: a folder, a FIFO or a device is named as what it is.

#include <cstdint>
#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform {

/// A file operation that the operating system refused or that could not complete.
class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What a path names, links followed.
enum class FileKind { Missing, Regular, Folder, Fifo, Socket, CharacterDevice, BlockDevice, Other };

/// "a folder", "a FIFO", "a character device" and the like; "a regular file" and "nothing".
const char* Describe(FileKind kind);

class File {
public:
    /// Largest file ReadAllBytes accepts.
    static constexpr std::uintmax_t kMaxReadBytes = 64u * 1024u * 1024u;

    /// True when the path names an existing regular file (or a link to one).
    static bool Exists(const std::filesystem::path& path);

    /// What the path names, following links; Missing also for a link to nothing. Throws
    /// FileError when it cannot be inspected (a link loop, no permission on the folder).
    static FileKind KindOf(const std::filesystem::path& path);

    /// Removes the temporary files that an interrupted WriteAllBytes of this path left behind.
    /// Returns how many were removed; one that cannot be removed is left and not counted.
    static int RemoveStaleTemporaries(const std::filesystem::path& path);

    /// Removes the file; a missing file is not an error. Returns whether a file was removed.
    static bool Delete(const std::filesystem::path& path);

    /// The whole content of a regular file of at most kMaxReadBytes.
    static std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path);

    /// Replaces the file's content with these bytes, atomically (see above). The folder must exist.
    static void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
};

}  // namespace platform
