/*
 * Hands a web address to the desktop's opener, or to a replacement function when one is set.
 * OpenUrl checks the address first, then calls the function held by Launcher(), and falls back to
 * xdg-open when that holder is empty. The holder is one process-wide object, so a launcher given
 * to SetUrlLauncher stays in force until the next call replaces it.
 */
#include "platform/net/Browser.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace platform {

namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    return std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
        const char lower = (b >= 'A' && b <= 'Z') ? static_cast<char>(b - 'A' + 'a') : b;
        return a == lower;
    });
}

// The program is looked up before fork, so the child only calls functions that are safe there.
std::string FindOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string_view rest = path != nullptr ? path : "/usr/local/bin:/usr/bin:/bin";
    while (true) {
        const std::size_t colon = rest.find(':');
        const std::string_view folder = rest.substr(0, colon);
        // An empty entry is skipped, so "/usr/bin::/bin" tries the two named folders and nothing
        // between them.
        if (!folder.empty()) {
            std::string candidate = std::string(folder) + "/" + program;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        if (colon == std::string_view::npos) return {};
        rest.remove_prefix(colon + 1);
    }
}

bool LaunchXdgOpen(const std::string& url) {
    std::string program = FindOnPath("xdg-open");
    if (program.empty()) return false;
    // argv needs writable char pointers, so the address gets its own copy, made before the fork.
    std::string argument = url;
    std::array<char*, 3> argv = {program.data(), argument.data(), nullptr};

    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        // The intermediate child starts the opener and leaves at once; the opener is then
        // adopted by init, so the game neither waits for the browser nor keeps a zombie.
        const pid_t opener = fork();
        if (opener == 0) {
            setsid();
            const int devNull = open("/dev/null", O_RDWR);
            if (devNull >= 0) {
                dup2(devNull, STDIN_FILENO);
                dup2(devNull, STDOUT_FILENO);
                dup2(devNull, STDERR_FILENO);
            }
            execve(argv[0], argv.data(), environ);
            // _exit leaves without running the exit handlers or flushing the stdio buffers
            // inherited from the game.
            _exit(127);
        }
        // The exit code carries the outcome of the second fork to the waitpid below.
        _exit(opener < 0 ? 1 : 0);
    }
    int status = 0;
    // A signal can interrupt the wait; EINTR therefore waits again.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return false;
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

UrlLauncher& Launcher() {
    static UrlLauncher launcher;
    return launcher;
}

}  // namespace

bool IsBrowsableUrl(std::string_view url) {
    constexpr std::size_t kMaxLength = 4096;
    if (url.size() > kMaxLength) return false;
    std::string_view rest;
    if (StartsWithNoCase(url, "https://")) {
        rest = url.substr(8);
    } else if (StartsWithNoCase(url, "http://")) {
        rest = url.substr(7);
    } else {
        return false;
    }
    // A host must follow the scheme.
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    return std::none_of(url.begin(), url.end(), [](char ch) {
        // Without the cast, bytes from 0x80 up could be negative and would be refused as control
        // characters.
        const auto c = static_cast<unsigned char>(ch);
        return c <= 0x20 || c == 0x7F;
    });
}

bool OpenUrl(std::string_view url) {
    if (!IsBrowsableUrl(url)) return false;
    const std::string address(url);
    if (Launcher()) return Launcher()(address);
    return LaunchXdgOpen(address);
}

UrlLauncher SetUrlLauncher(UrlLauncher launcher) {
    UrlLauncher previous = std::move(Launcher());
    Launcher() = std::move(launcher);
    return previous;
}

}  // namespace platform
