/*
 * Wraps POSIX calls to classify, read, delete and atomically replace files, with Fail turning an
 * errno value into a FileError. A write resolves symbolic links first, fills a temporary file
 * beside the final target, then syncs, closes and renames it before syncing the folder; an
 * exception before the rename makes TempFile remove the partial file. RemoveStaleTemporaries
 * cleans up after writes that died without unwinding, and finds their files because both sides
 * build names with TemporaryPrefix.
 */
#include "platform/io/File.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace platform {
namespace {

std::string Reason(int error) {
    return std::strerror(error);
}

[[noreturn]] void Fail(const std::string& what, const std::filesystem::path& path, int error) {
    throw FileError(what + " " + path.string() + ": " + Reason(error));
}

// Closes a descriptor it owns; a temporary file it names is removed unless released.
class TempFile {
public:
    TempFile(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    // Runs during unwinding too, so errors here are dropped. After Close and Release both members
    // are blank and nothing happens.
    ~TempFile() {
        if (fd_ >= 0) ::close(fd_);
        if (!path_.empty()) ::unlink(path_.c_str());
    }

    int Fd() const { return fd_; }
    const std::string& Path() const { return path_; }

    // Reports close errors, which the destructor cannot. fd_ is cleared first so that a failed
    // close is not repeated by the destructor on a number the system may have reused; path_ stays
    // set, so the file is still unlinked.
    void Close() {
        const int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) Fail("cannot close", path_, errno);
    }

    void Release() { path_.clear(); }

private:
    int fd_ = -1;
    std::string path_;
};

// ".player.vx.tmp-": the hidden name a write of this path starts its temporary file with.
std::string TemporaryPrefix(const std::filesystem::path& path) {
    return "." + path.filename().string() + ".tmp-";
}

// The file a write of this path replaces: the final target when the path is a symbolic link
// (to an existing file or not), else the path itself.
std::filesystem::path ThroughLinks(const std::filesystem::path& path) {
    std::filesystem::path current = path;
    // As many hops as the system allows before it calls it a loop.
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(current.c_str(), &st) != 0) {
            // A missing name is a valid answer: the write then creates it, also at the end of a
            // dangling link.
            if (errno == ENOENT) return current;
            Fail("cannot inspect", current, errno);
        }
        if (!S_ISLNK(st.st_mode)) return current;
        std::error_code error;
        const std::filesystem::path target = std::filesystem::read_symlink(current, error);
        if (error) Fail("cannot follow the link", current, error.value());
        // A relative target counts from the link's own folder: /saves/a pointing to ../b/c becomes
        // /saves/../b/c.
        current = target.is_absolute() ? target : current.parent_path() / target;
    }
    // Two links that point at each other use up the hops and end here.
    Fail("cannot follow the link", path, ELOOP);
}

// Owns one descriptor and closes it on scope exit. A negative value from a failed open is
// accepted, so callers wrap first and test Fd() afterwards.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Fd() const { return fd_; }

private:
    int fd_ = -1;
};

}  // namespace

const char* Describe(FileKind kind) {
    switch (kind) {
        case FileKind::Missing:
            return "nothing";
        case FileKind::Regular:
            return "a regular file";
        case FileKind::Folder:
            return "a folder";
        case FileKind::Fifo:
            return "a FIFO";
        case FileKind::Socket:
            return "a socket";
        case FileKind::CharacterDevice:
            return "a character device";
        case FileKind::BlockDevice:
            return "a block device";
        case FileKind::Other:
            break;
    }
    return "not a regular file";
}

FileKind File::KindOf(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        // ENOTDIR means a parent in the path is not a folder, so nothing can exist below it.
        if (errno == ENOENT || errno == ENOTDIR) return FileKind::Missing;
        Fail("cannot inspect", path, errno);
    }
    if (S_ISREG(st.st_mode)) return FileKind::Regular;
    if (S_ISDIR(st.st_mode)) return FileKind::Folder;
    if (S_ISFIFO(st.st_mode)) return FileKind::Fifo;
    if (S_ISSOCK(st.st_mode)) return FileKind::Socket;
    if (S_ISCHR(st.st_mode)) return FileKind::CharacterDevice;
    if (S_ISBLK(st.st_mode)) return FileKind::BlockDevice;
    return FileKind::Other;
}

int File::RemoveStaleTemporaries(const std::filesystem::path& path) {
    std::filesystem::path folder = path.parent_path();
    // A bare file name has an empty parent path, which cannot be iterated.
    if (folder.empty()) folder = ".";
    // For "player.vx" the prefix is 15 characters, so only names of 21 match. The temporary file
    // of a write still in progress matches as well, so this must not run alongside one.
    const std::string prefix = TemporaryPrefix(path);
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    if (error) return 0;
    int removed = 0;
    for (const std::filesystem::directory_entry& entry : entries) {
        const std::string name = entry.path().filename().string();
        // mkostemp's six characters after the prefix, nothing else.
        if (name.size() != prefix.size() + 6 || name.compare(0, prefix.size(), prefix) != 0) continue;
        if (!entry.is_regular_file(error) || error) continue;
        if (::unlink(entry.path().c_str()) == 0) ++removed;
    }
    return removed;
}

bool File::Exists(const std::filesystem::path& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return false;
        Fail("cannot inspect", path, errno);
    }
    return S_ISREG(st.st_mode);
}

// Unlinks the name itself: a symbolic link goes and its target stays, unlike a write, which
// follows the link.
bool File::Delete(const std::filesystem::path& path) {
    if (::unlink(path.c_str()) != 0) {
        if (errno == ENOENT) return false;
        Fail("cannot delete", path, errno);
    }
    return true;
}

std::vector<std::uint8_t> File::ReadAllBytes(const std::filesystem::path& path) {
    // Non-blocking, so that opening a FIFO does not wait for a writer; it is refused below.
    const Descriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (file.Fd() < 0) Fail("cannot open", path, errno);
    struct stat st {};
    // Inspects the opened descriptor rather than the path, so the file checked is the file read
    // even if the path is replaced meanwhile.
    if (::fstat(file.Fd(), &st) != 0) Fail("cannot inspect", path, errno);
    if (!S_ISREG(st.st_mode)) {
        // The path is looked up again only to word the message. It may name a regular file by now,
        // although the opened one was not, hence the fallback to Other.
        const FileKind kind = KindOf(path);
        throw FileError(path.string() + " is " +
                        Describe(kind == FileKind::Regular ? FileKind::Other : kind) +
                        ", not a regular file");
    }
    if (static_cast<std::uintmax_t>(st.st_size) > kMaxReadBytes)
        throw FileError("file too large: " + path.string());
    std::vector<std::uint8_t> bytes;
    // The size only presets the capacity; the loop reads until end of file, whatever fstat
    // reported.
    bytes.reserve(static_cast<std::size_t>(st.st_size));
    std::uint8_t chunk[16384] = {};
    for (;;) {
        const ssize_t n = ::read(file.Fd(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot read", path, errno);
        }
        if (n == 0) break;
        // Checked again for each chunk because the file can grow after fstat. Exactly
        // kMaxReadBytes is still accepted.
        if (bytes.size() + static_cast<std::size_t>(n) > kMaxReadBytes)
            throw FileError("file too large: " + path.string());
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    return bytes;
}

void File::WriteAllBytes(const std::filesystem::path& given, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path path = ThroughLinks(given);
    std::filesystem::path folder = path.parent_path();
    if (folder.empty()) folder = ".";
    // A hidden name beside the target: same folder, so the rename stays within one file system.
    std::string pattern = (folder / (TemporaryPrefix(path) + "XXXXXX")).string();
    // mkostemp overwrites the six X characters in place, so pattern holds the real name when
    // TempFile takes it over.
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0) Fail("cannot create a temporary file for", path, errno);
    TempFile temp(fd, pattern);

    std::size_t written = 0;
    // write may accept fewer bytes than asked: if 4096 of 10000 go out, the next call sends 5904
    // from offset 4096. An empty span skips the loop and leaves an empty file.
    while (written < bytes.size()) {
        const ssize_t n = ::write(temp.Fd(), bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR) continue;
            Fail("cannot write", temp.Path(), errno);
        }
        written += static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename, or a crash could leave the target's name on
    // incomplete content.
    if (::fsync(temp.Fd()) != 0) Fail("cannot sync", temp.Path(), errno);
    // Closing before the rename lets a late write error surface while the old file is still in
    // place.
    temp.Close();
    if (::rename(temp.Path().c_str(), path.c_str()) != 0) Fail("cannot replace", path, errno);
    // The temporary name no longer exists after the rename, so the destructor must not unlink it.
    temp.Release();

    // Sync the folder so the rename itself survives a crash; some file systems cannot sync one.
    const Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    // From here on the target already has its new content, so an exception means that its
    // durability is unconfirmed, not that the old file remains.
    if (dir.Fd() < 0) Fail("cannot open folder", folder, errno);
    if (::fsync(dir.Fd()) != 0 && errno != EINVAL && errno != EROFS)
        Fail("cannot sync folder", folder, errno);
}

}  // namespace platform
