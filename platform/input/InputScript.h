#pragma once
// Input scripts: raw control values replayed at given times, so that a test run drives the same
// path as a player's hands.
//
// Design decisions:
// - One event a line: "SECONDS CONTROL VALUE" ("0.5 key:w 1", "2.0 pad1:leftx -0.7",
//   "3.0 pad2:start 1", "4.0 mouse:left 1"); blank lines and lines starting with '#' are skipped.
//   Numbers are culture-invariant. A digital control is pressed by any value other than 0.
// - SECONDS is unscaled time since the run began; an event is applied at the start of the first
//   frame whose time has reached it, in file order for equal times. A value stays until a later
//   event changes it, as a held key would.
// - A malformed line is a LoadError naming the file and the line.
#include <string>
#include <vector>

#include "platform/input/Control.h"

namespace platform {

struct ScriptEvent {
    double time = 0.0;
    Control control;
    float value = 0.0f;
    int line = 0;
};

std::vector<ScriptEvent> ParseInputScript(const std::string& text, const std::string& sourceName);
std::vector<ScriptEvent> LoadInputScript(const std::string& path);

}  // namespace platform
