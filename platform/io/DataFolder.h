#pragma once
// The per-user data folder, where the game keeps its saves.
//
// Design decisions:
// - The application sets the folder from its command line (--data-dir); without that it is
//   $XDG_DATA_HOME/carcombat when XDG_DATA_HOME is an absolute path, else
//   ~/.local/share/carcombat (HOME, or the account's home directory when HOME is unset).
// - Path() creates the folder, with its parents, whenever it is missing, so callers can append a
//   file name and write at once. The default is worked out on first use after each Set().
// - One folder per process, read and set on the main loop only.

#include <filesystem>

namespace platform {

class DataFolder {
public:
    /// Uses this folder from now on (the --data-dir option). An empty path goes back to the default.
    static void Set(const std::filesystem::path& folder);

    /// The folder, created when missing. Throws FileError when it cannot be made or no home is known.
    static std::filesystem::path Path();

    /// The default folder for the current environment, without creating it.
    static std::filesystem::path Default();

    /// The folder Path() uses, without creating it. Throws FileError when no home is known.
    static std::filesystem::path Location();
};

}  // namespace platform
