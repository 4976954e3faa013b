#pragma once
// The command line of carcombat.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    std::string scene;  // empty: the boot scene of the settings
    std::string device = "desktop";
    std::string dataDir;
    std::string settingsFile;
    std::string contentDir;
    std::uint64_t seed = 1;
    float fixedDt = 0.0f;  // 0: real time
    std::optional<long long> frames;
    std::optional<double> seconds;
    std::string inputScript;
    std::string screenshot;
    double screenshotAt = 0.0;
    std::string dumpState;
    int windowWidth = 1280;  // the window's size in pixels
    int windowHeight = 720;
    /// Times for extra dumps while the run goes on, as given ("2.5"), in rising order; each writes
    /// the --dump-state path with "_<time>" before its extension.
    std::vector<std::pair<double, std::string>> dumpAt;
    /// When set, the frame rate is printed at exit, counting the frames from this time of the run.
    std::optional<double> reportFpsFrom;
    bool help = false;
};

/// The shortest frame --fixed-dt takes: ten thousand frames per second of game time.
inline constexpr double kMinFixedDt = 0.0001;
/// The largest window --window-size opens.
inline constexpr int kMaxWindowSide = 8192;
/// The longest time --seconds and --screenshot-at take (about 32 years).
inline constexpr double kMaxSeconds = 1e9;

/// Parses argv; on a bad command line returns false with a message in error. Every value is
/// checked for its type and range: whole numbers in decimal, finite numbers, no NaN.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
/// The file a dump at the given time goes to: "run/at.json" and "2.5" give "run/at_2.5.json".
std::string DumpAtPath(const std::string& dumpState, const std::string& time);
const char* UsageText();

}  // namespace app
