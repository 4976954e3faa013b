/*
 * Turns script text into a list of timed control events ready for replay. Loading reads the whole
 * file and hands its text to the parser, which takes each line apart, checks its three words and
 * collects the events. The first bad line throws, so a caller gets a complete script or nothing.
 * The result is ordered by time, which the replay relies on.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Errors.h"

namespace platform {
namespace {

// from_chars rejects a leading plus sign, so it is skipped here. The end check refuses trailing
// text such as "1.5s", and the finite check refuses "inf" and "nan", which from_chars would
// accept.
bool ParseNumber(const std::string& text, double& out) {
    const char* begin = text.data();
    const char* end = text.data() + text.size();
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

std::vector<ScriptEvent> ParseInputScript(const std::string& text, const std::string& source) {
    std::vector<ScriptEvent> events;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream words(line);
        std::string timeText;
        std::string controlText;
        std::string valueText;
        std::string extra;
        if (!(words >> timeText) || timeText[0] == '#') continue;
        const std::string where = source + ":" + std::to_string(number) + ": ";
        if (!(words >> controlText >> valueText) || (words >> extra)) {
            throw LoadError(where + "expected SECONDS CONTROL VALUE");
        }
        ScriptEvent e;
        e.line = number;
        if (!ParseNumber(timeText, e.time) || e.time < 0.0) {
            throw LoadError(where + "\"" + timeText + "\" is not a time in seconds");
        }
        if (!ParseControl(controlText, e.control))
            throw LoadError(where + "unknown control \"" + controlText + "\"");
        if (!e.control.scriptable()) {
            throw LoadError(where + "\"" + controlText +
                            "\" follows from the position; set mouse:x and mouse:y");
        }
        double value = 0.0;
        if (!ParseNumber(valueText, value)) throw LoadError(where + "\"" + valueText + "\" is not a number");
        e.value = static_cast<float>(value);
        events.push_back(e);
    }
    // Lines may stand in any time order in the file. The sort must be stable, so that a press and
    // a release written for the same second keep their order.
    std::stable_sort(events.begin(), events.end(),
                     [](const ScriptEvent& a, const ScriptEvent& b) { return a.time < b.time; });
    return events;
}

std::vector<ScriptEvent> LoadInputScript(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw LoadError(path + ": cannot open the input script");
    std::ostringstream text;
    text << file.rdbuf();
    return ParseInputScript(text.str(), path);
}

}  // namespace platform
