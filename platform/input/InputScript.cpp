/*
 * Turns the text of an input script into a time-ordered list of control events. LoadInputScript
 * reads the whole file and hands the text to ParseInputScript, with the path as the name used in
 * errors. The parser works line by line and throws a LoadError at the first bad line, so a caller
 * gets either the complete list or nothing.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <system_error>

#include "platform/core/Errors.h"

namespace platform {
namespace {

// The whole text must be consumed, so "1.5s" fails although it starts with a number; "inf" and
// "nan" parse but are refused as not finite.
bool ParseNumber(const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    // from_chars accepts no leading plus sign, so "+1" needs it skipped.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

// A word of a bad line as the message quotes it: long words are cut, so that a line of megabytes
// does not end up whole in the log.
std::string Quoted(const std::string& word) {
    constexpr std::size_t kMost = 40;
    if (word.size() <= kMost) return "\"" + word + "\"";
    return "\"" + word.substr(0, kMost) + "\"... (" + std::to_string(word.size()) + " characters)";
}

}  // namespace

std::vector<ScriptEvent> ParseInputScript(const std::string& text, const std::string& source) {
    std::vector<ScriptEvent> events;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        // Skipped lines count too, so that error messages match the line numbers of an editor.
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string timeText;
        std::string controlText;
        std::string valueText;
        std::string extra;
        if (!(words >> timeText) || timeText[0] == '#') continue;
        const std::string where = source + ":" + std::to_string(number) + ": ";
        // Reading a fourth word must fail: "1 key:w 1 0" is an error, not an ignored tail.
        if (!(words >> controlText >> valueText) || (words >> extra)) {
            throw LoadError(where + "expected SECONDS CONTROL VALUE");
        }
        ScriptEvent e;
        e.line = number;
        if (!ParseNumber(timeText, e.time) || e.time < 0.0) {
            throw LoadError(where + Quoted(timeText) + " is not a time in seconds");
        }
        if (!ParseControl(controlText, e.control))
            throw LoadError(where + "unknown control " + Quoted(controlText));
        if (!e.control.scriptable()) {
            throw LoadError(where + Quoted(controlText) +
                            " follows from the position; set mouse:x and mouse:y");
        }
        double value = 0.0;
        // The range check comes before the narrowing cast, because converting a double beyond
        // float's range is undefined.
        if (!ParseNumber(valueText, value) || std::fabs(value) > std::numeric_limits<float>::max())
            throw LoadError(where + Quoted(valueText) + " is not a number");
        e.value = static_cast<float>(value);
        events.push_back(e);
    }
    // Playback stops at the first event not yet due, so order matters; the stable sort keeps a
    // press written before a release at the same time.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return events;
}

std::vector<ScriptEvent> LoadInputScript(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    // A missing path passes this test and is reported by the failed open below.
    if (std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        throw LoadError(path + ": the input script is not a file" +
                        (std::filesystem::is_directory(status) ? " but a folder" : ""));
    }
    std::ifstream file(path, std::ios::binary);
    if (!file) throw LoadError(path + ": cannot open the input script");
    std::ostringstream text;
    text << file.rdbuf();
    return ParseInputScript(text.str(), path);
}

}  // namespace platform
