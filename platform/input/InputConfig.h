#pragma once
// The named axes and buttons of content/input.json.
//
// Design decisions:
// - The file is {"axes": [AXIS, ...]}; an AXIS is
//     {"name": "Vertical", "positive": ["key:w", "key:up"], "negative": ["key:s"],
//      "analog": [{"control": "pad1:lefty", "invert": true, "scale": 1}],
//      "gravity": 1000, "sensitivity": 1000, "deadZone": 0.05, "outerDeadZone": 0.05, "snap": true}
//   with every key but "name" optional and "comment" allowed. Unknown keys, unknown controls, a
//   digital control under "analog" or an analogue one under "positive"/"negative", negative
//   rates and a name used twice are load errors naming the file, the axis and the key.
// - Digital controls move the axis towards +1 (positive held), -1 (negative held) or 0 at
//   "sensitivity" units per second while held and "gravity" units per second when released
//   (0 means at once); "snap" jumps to 0 first when the direction reverses. The motion ends
//   exactly on the target, so keys read exactly 0 or +-1 once settled; with the file's rates of
//   1000 they settle within the frame.
// - Analogue controls are read as they are, times "scale" (negated with "invert"). Sticks,
//   triggers and raw pad axes then pass the dead zones: |v| <= deadZone reads exactly 0,
//   |v| >= 1 - outerDeadZone reads exactly +-1, values between are stretched linearly. Mouse
//   movement only has the inner dead zone. An axis reads the strongest of its digital part and
//   its analogue controls.
// - A button ("Fire1") is held while any of its digital controls is held or any analogue control
//   reads at least 0.5 in size.
#include <string>
#include <vector>

#include "platform/core/Value.h"
#include "platform/input/Control.h"

namespace platform {

struct AnalogBinding {
    Control control;
    bool invert = false;
    float scale = 1.0f;
};

struct AxisConfig {
    std::string name;
    std::vector<Control> positive;
    std::vector<Control> negative;
    std::vector<AnalogBinding> analog;
    float gravity = 1000.0f;
    float sensitivity = 1000.0f;
    float deadZone = 0.001f;
    float outerDeadZone = 0.0f;
    bool snap = true;
};

struct InputConfig {
    std::vector<AxisConfig> axes;
    /// The axis of that exact name, or null.
    const AxisConfig* Find(const std::string& name) const;
};

/// Reads the parsed file; throws LoadError naming sourceName, the axis and the key.
InputConfig ParseInputConfig(const Value& root, const std::string& sourceName);
/// Reads and parses a file; throws LoadError when it is missing or malformed.
InputConfig LoadInputConfig(const std::string& path);

}  // namespace platform
