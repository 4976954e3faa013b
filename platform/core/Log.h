#pragma once
// Developer log lines. They never reach the player; failures the player must see are text on screen.
//
// Design decisions:
// - One sink, standard error by default, replaceable so tests can capture lines.
// - LogOnce keys a message so a fault that repeats every frame is reported a single time.
#include <functional>
#include <string>

namespace platform {

enum class LogLevel { Info, Warning, Error };

void Log(LogLevel level, const std::string& message);
inline void LogInfo(const std::string& message) {
    Log(LogLevel::Info, message);
}
inline void LogWarning(const std::string& message) {
    Log(LogLevel::Warning, message);
}
inline void LogError(const std::string& message) {
    Log(LogLevel::Error, message);
}
/// Logs the message the first time this key is seen; later calls with the same key only count.
void LogOnce(LogLevel level, const std::string& key, const std::string& message);

using LogSink = std::function<void(LogLevel, const std::string&)>;
/// Replaces the sink; an empty sink restores standard error. Returns the previous sink.
LogSink SetLogSink(LogSink sink);
/// Quiet info lines (tests and benchmarks); warnings and errors still go out.
void SetLogVerbose(bool verbose);

}  // namespace platform
