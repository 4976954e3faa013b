#pragma once
// Raw controls: the single keys, buttons and axes of the devices, named the same way in
// content/input.json and in input scripts.
//
// Design decisions:
// - A control is written "device:part": "key:w", "mouse:left", "mouse:dx", "pad1:a",
//   "pad2:start", "pad1:button7", "pad1:leftx", "pad1:lefttrigger", "pad1:axis4", "accel:x",
//   "touch1:x", "touch1:down". Names ignore letter case.
// - Digital controls (keys, mouse buttons, pad buttons, touch down) are either pressed or not;
//   analogue ones carry a number. Pad sticks read -1..1 with y positive downwards, as pads report
//   them; triggers read 0 (rest) .. 1 (full); "padN:axisK" (K = 1..28) are the pad's raw axes.
// - "mouse:x"/"mouse:y" are the pointer position in pixels (top-left origin) and "mouse:dx"/
//   "mouse:dy" its movement this frame; a script sets the position, the movement follows from it.
#include <string>

namespace platform {

enum class ControlKind {
    Key,         // index: key code (keyboard and mouse buttons)
    PadButton,   // device: pad 0..3, index: button 0..19
    PadAxis,     // device: pad, index: PadAxis
    PadRawAxis,  // device: pad, index: raw axis 0..27
    MouseX,      // pointer position
    MouseY,
    MouseDeltaX,  // pointer movement this frame
    MouseDeltaY,
    Accel,   // index: 0 x, 1 y, 2 z (in g)
    TouchX,  // device: finger 0..9
    TouchY,
    TouchDown,
};

enum class PadAxis { LeftX = 0, LeftY, RightX, RightY, LeftTrigger, RightTrigger, Count };

inline constexpr int kMaxPads = 4;
inline constexpr int kPadRawAxisCount = 28;
inline constexpr int kMaxTouches = 10;

struct Control {
    ControlKind kind = ControlKind::Key;
    int device = 0;
    int index = 0;

    bool digital() const {
        return kind == ControlKind::Key || kind == ControlKind::PadButton || kind == ControlKind::TouchDown;
    }
    /// Sticks, triggers and raw pad axes: values bounded to -1..1 that dead zones shape.
    bool bounded() const { return kind == ControlKind::PadAxis || kind == ControlKind::PadRawAxis; }
    /// Whether an input script may write it (movement is derived from the position).
    bool scriptable() const { return kind != ControlKind::MouseDeltaX && kind != ControlKind::MouseDeltaY; }
    bool operator==(const Control&) const = default;
};

/// Parses a control name; false when it names no control.
bool ParseControl(const std::string& text, Control& out);
/// The canonical name of a control ("key:w", "pad2:start").
std::string ControlName(const Control& control);

}  // namespace platform
