/*
 * Drops info lines while quiet and hands the rest to a replaceable sink, or to standard error when
 * the sink is empty, with the sink, switch and seen keys in function-local statics that exist from
 * first use.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <unordered_set>

namespace platform {
namespace {
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
bool& Verbose() {
    static bool verbose = true;
    return verbose;
}
std::unordered_set<std::string>& SeenKeys() {
    static std::unordered_set<std::string> seen;
    return seen;
}
}  // namespace

void Log(LogLevel level, const std::string& message) {
    if (level == LogLevel::Info && !Verbose()) return;
    if (Sink()) {
        Sink()(level, message);
        return;
    }
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    std::fprintf(stderr, "%s%s\n", prefix, message.c_str());
}

void LogOnce(LogLevel level, const std::string& key, const std::string& message) {
    // The key is spent even when Log then drops the line as quiet info.
    if (!SeenKeys().insert(key).second) return;
    Log(level, message);
}

LogSink SetLogSink(LogSink sink) {
    LogSink previous = std::move(Sink());
    Sink() = std::move(sink);
    return previous;
}

void SetLogVerbose(bool verbose) {
    Verbose() = verbose;
}

}  // namespace platform
