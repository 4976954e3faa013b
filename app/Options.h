#pragma once
// The command line of carcombat.
#include <cstdint>
#include <optional>
#include <string>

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
    bool help = false;
};

/// Parses argv; on a bad command line returns false with a message in error.
bool ParseOptions(int argc, char** argv, Options& out, std::string& error);
const char* UsageText();

}  // namespace app
