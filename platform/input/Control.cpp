/*
 * Translates between control names in text, such as "pad1:a" or "key:space", and the numeric
 * Control. ParseControl lower-cases the text, splits it at the first colon into device and part,
 * and tries each device in turn, using the KeyCode lookups for key and pad button names;
 * ControlName goes the other way. Both directions read the same tables, so a name added there
 * works for reading and writing. Pads, touches and raw axes count from 1 in text but from 0 in
 * Control, so both functions shift them by one.
 */
#include "platform/input/Control.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <utility>
#include <vector>

#include "platform/input/KeyCode.h"

namespace platform {
namespace {

std::string Lower(std::string s) {
    // The cast matters because std::tolower is undefined for negative values, which a plain char
    // can hold for non-ASCII bytes.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

/// Parses "prefixN" with N in [lo, hi]; -1 otherwise.
int NumberAfter(const std::string& text, const std::string& prefix, int lo, int hi) {
    // At least one character must follow the prefix, so "pad" alone fails. Callers pass a lo of 0
    // or 1, which leaves -1 free to mean no match.
    if (text.size() <= prefix.size() || text.compare(0, prefix.size(), prefix) != 0) return -1;
    int n = -1;
    const char* begin = text.data() + prefix.size();
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, n);
    // The whole rest must be a number: for "pad2x" parsing stops at the x, ptr differs from end
    // and the result is -1. A number too large for int is reported through ec. Leading zeros pass,
    // so "pad01" gives 1.
    if (ec != std::errc() || ptr != end || n < lo || n > hi) return -1;
    return n;
}

// Holds the keys whose names are not a single letter or digit and do not follow a numbered
// pattern. Two names may share a code; KeyCode::Name returns the first it meets, so "return" must
// stay ahead of "enter" and "escape" ahead of "esc" to keep the written names the same. The list
// is built once, on the first call.
const std::vector<std::pair<const char*, int>>& KeyNames() {
    static const std::vector<std::pair<const char*, int>> names = [] {
        std::vector<std::pair<const char*, int>> v = {
            {"backspace", KeyCode::kBackspace},
            {"tab", KeyCode::kTab},
            {"return", KeyCode::kReturn},
            {"enter", KeyCode::kReturn},
            {"pause", KeyCode::kPause},
            {"escape", KeyCode::kEscape},
            {"esc", KeyCode::kEscape},
            {"space", KeyCode::kSpace},
            {"quote", 39},
            {"comma", 44},
            {"minus", 45},
            {"period", 46},
            {"slash", 47},
            {"semicolon", 59},
            {"equals", 61},
            {"leftbracket", 91},
            {"backslash", 92},
            {"rightbracket", 93},
            {"backquote", 96},
            {"delete", KeyCode::kDelete},
            {"keypadperiod", KeyCode::kKeypadPeriod},
            {"keypaddivide", KeyCode::kKeypadDivide},
            {"keypadmultiply", KeyCode::kKeypadMultiply},
            {"keypadminus", KeyCode::kKeypadMinus},
            {"keypadplus", KeyCode::kKeypadPlus},
            {"keypadenter", KeyCode::kKeypadEnter},
            {"keypadequals", KeyCode::kKeypadEquals},
            {"up", KeyCode::kUpArrow},
            {"down", KeyCode::kDownArrow},
            {"right", KeyCode::kRightArrow},
            {"left", KeyCode::kLeftArrow},
            {"insert", KeyCode::kInsert},
            {"home", KeyCode::kHome},
            {"end", KeyCode::kEnd},
            {"pageup", KeyCode::kPageUp},
            {"pagedown", KeyCode::kPageDown},
            {"numlock", KeyCode::kNumLock},
            {"capslock", KeyCode::kCapsLock},
            {"scrolllock", KeyCode::kScrollLock},
            {"rightshift", KeyCode::kRightShift},
            {"leftshift", KeyCode::kLeftShift},
            {"rightctrl", KeyCode::kRightControl},
            {"leftctrl", KeyCode::kLeftControl},
            {"rightalt", KeyCode::kRightAlt},
            {"leftalt", KeyCode::kLeftAlt},
            {"rightcommand", KeyCode::kRightCommand},
            {"leftcommand", KeyCode::kLeftCommand},
        };
        return v;
    }();
    return names;
}

// The position is the button index that ends up in Control, so new names belong at the end.
// PadButtonName checks its argument against kPadButtonCount, which must therefore not exceed the
// 20 entries here.
constexpr std::array<const char*, 20> kPadButtonNames = {
    "a",         "b",         "x",          "y",       "lb",      "rb",       "back",
    "start",     "leftstick", "rightstick", "guide",   "dpadup",  "dpaddown", "dpadleft",
    "dpadright", "misc",      "paddle1",    "paddle2", "paddle3", "paddle4"};

// The position is the axis index stored in Control. ControlName checks against a literal 6, which
// has to grow along with this table.
constexpr std::array<const char*, 6> kPadAxisNames = {"leftx",  "lefty",       "rightx",
                                                      "righty", "lefttrigger", "righttrigger"};

}  // namespace

// Tries single characters first, then the table, then the numbered families. So "f" is the letter
// key while "f5" is a function key, and "5" is a different key from "keypad5". Unknown names give
// kNone.
int KeyCode::FromName(const std::string& rawName) {
    const std::string name = Lower(rawName);
    if (name.size() == 1) {
        const char c = name[0];
        // Letter and digit keys use their character code as key code. Other single characters fall
        // through and find no match: "," is not accepted, "comma" is.
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return c;
    }
    for (const auto& [n, code] : KeyNames()) {
        if (name == n) return code;
    }
    if (int k = NumberAfter(name, "keypad", 0, 9); k >= 0) return kKeypad0 + k;
    // Function keys count from 1, so "f12" is kF1 + 11; keypad digits and mouse buttons count from
    // 0 and need no shift.
    if (int f = NumberAfter(name, "f", 1, 15); f >= 1) return kF1 + f - 1;
    if (int m = NumberAfter(name, "mouse", 0, 6); m >= 0) return kMouse0 + m;
    return kNone;
}

// The inverse of FromName: a name it returns leads back to the same code. An alias is not
// preserved, so "esc" comes back as "escape". A code without a name gives an empty string.
std::string KeyCode::Name(int code) {
    if ((code >= 'a' && code <= 'z') || (code >= '0' && code <= '9'))
        return std::string(1, static_cast<char>(code));
    for (const auto& [n, c] : KeyNames()) {
        if (c == code) return n;
    }
    if (code >= kKeypad0 && code <= kKeypad0 + 9) return "keypad" + std::to_string(code - kKeypad0);
    if (code >= kF1 && code < kF1 + 15) return "f" + std::to_string(code - kF1 + 1);
    if (code >= kMouse0 && code <= kMouse0 + 6) return "mouse" + std::to_string(code - kMouse0);
    return {};
}

std::string KeyCode::PadButtonName(int button) {
    if (button < 0 || button >= kPadButtonCount) return {};
    return kPadButtonNames[static_cast<std::size_t>(button)];
}

int KeyCode::PadButtonFromName(const std::string& rawName) {
    const std::string name = Lower(rawName);
    // Table names come first, then the aliases, then the plain form "buttonN". That form counts
    // from 0, unlike pad numbers, so "button0" is the same as "a". PadButtonName never returns an
    // alias or the plain form for a valid index.
    for (std::size_t i = 0; i < kPadButtonNames.size(); ++i) {
        if (name == kPadButtonNames[i]) return static_cast<int>(i);
    }
    if (name == "leftshoulder") return kPadButtonLeftBumper;
    if (name == "rightshoulder") return kPadButtonRightBumper;
    if (name == "view") return kPadButtonBack;
    return NumberAfter(name, "button", 0, kPadButtonCount - 1);
}

// Writes out only on success, so a caller's earlier value survives text that does not parse. For
// example "PAD2:Axis3" becomes device "pad2" and part "axis3", and gives kind PadRawAxis, device
// 1, index 2. Spaces are not trimmed, so "key: a" fails.
bool ParseControl(const std::string& rawText, Control& out) {
    const std::string text = Lower(rawText);
    const auto colon = text.find(':');
    if (colon == std::string::npos) return false;
    const std::string device = text.substr(0, colon);
    const std::string part = text.substr(colon + 1);
    if (part.empty()) return false;

    if (device == "key") {
        const int code = KeyCode::FromName(part);
        // FromName also knows "mouse0" to "mouse6", but they are refused after "key:"; mouse
        // buttons have to be written with the mouse device, which is also how ControlName writes
        // them.
        if (code == KeyCode::kNone || (code >= KeyCode::kMouse0 && code <= KeyCode::kMouse0 + 6))
            return false;
        out = {ControlKind::Key, 0, code};
        return true;
    }
    if (device == "mouse") {
        int button = -1;
        if (part == "left")
            button = 0;
        else if (part == "right")
            button = 1;
        else if (part == "middle")
            button = 2;
        else
            button = NumberAfter(part, "button", 0, 6);
        // Mouse buttons become Key controls with a mouse key code, so "mouse:right" and
        // "mouse:button1" give the same result. A button of -1 means the part may still be an axis
        // name.
        if (button >= 0) {
            out = {ControlKind::Key, 0, KeyCode::kMouse0 + button};
            return true;
        }
        if (part == "x")
            out = {ControlKind::MouseX, 0, 0};
        else if (part == "y")
            out = {ControlKind::MouseY, 0, 0};
        else if (part == "dx")
            out = {ControlKind::MouseDeltaX, 0, 0};
        else if (part == "dy")
            out = {ControlKind::MouseDeltaY, 0, 0};
        else
            return false;
        return true;
    }
    if (device == "accel") {
        if (part == "x" || part == "y" || part == "z") {
            // The letters are consecutive, so x, y and z give 0, 1 and 2; ControlName adds the
            // index back to 'x'.
            out = {ControlKind::Accel, 0, part[0] - 'x'};
            return true;
        }
        return false;
    }
    // The device must be "pad" plus a number from 1 to kMaxPads and nothing more; otherwise the
    // result is -1 and the touch test gets its turn.
    if (const int pad = NumberAfter(device, "pad", 1, kMaxPads); pad >= 1) {
        if (const int b = KeyCode::PadButtonFromName(part); b >= 0) {
            out = {ControlKind::PadButton, pad - 1, b};
            return true;
        }
        for (std::size_t i = 0; i < kPadAxisNames.size(); ++i) {
            if (part == kPadAxisNames[i]) {
                out = {ControlKind::PadAxis, pad - 1, static_cast<int>(i)};
                return true;
            }
        }
        // Raw axes are a kind of their own: "axis1" is stored as PadRawAxis 0, whereas "leftx" is
        // PadAxis 0.
        if (const int raw = NumberAfter(part, "axis", 1, kPadRawAxisCount); raw >= 1) {
            out = {ControlKind::PadRawAxis, pad - 1, raw - 1};
            return true;
        }
        return false;
    }
    if (const int finger = NumberAfter(device, "touch", 1, kMaxTouches); finger >= 1) {
        if (part == "x")
            out = {ControlKind::TouchX, finger - 1, 0};
        else if (part == "y")
            out = {ControlKind::TouchY, finger - 1, 0};
        else if (part == "down")
            out = {ControlKind::TouchDown, finger - 1, 0};
        else
            return false;
        return true;
    }
    return false;
}

// Text made from a Control that ParseControl filled in parses back to an equal one. A key or pad
// button without a name leaves nothing after the colon, and an unknown axis or kind gives "?";
// ParseControl rejects all of these.
std::string ControlName(const Control& c) {
    const std::string pad = "pad" + std::to_string(c.device + 1) + ":";
    const std::string touch = "touch" + std::to_string(c.device + 1) + ":";
    switch (c.kind) {
        case ControlKind::Key:
            // Undoes the merge of mouse buttons into Key. The first three get words and the rest a
            // number counted from 0, so kMouse0 + 3 is "mouse:button3".
            if (c.index >= KeyCode::kMouse0 && c.index <= KeyCode::kMouse0 + 6) {
                static const char* kMouse[] = {"left", "right", "middle"};
                const int b = c.index - KeyCode::kMouse0;
                if (b < 3) return std::string("mouse:") + kMouse[b];
                return "mouse:button" + std::to_string(b);
            }
            return "key:" + KeyCode::Name(c.index);
        case ControlKind::PadButton:
            return pad + KeyCode::PadButtonName(c.index);
        case ControlKind::PadAxis:
            return pad +
                   (c.index >= 0 && c.index < 6 ? kPadAxisNames[static_cast<std::size_t>(c.index)] : "?");
        case ControlKind::PadRawAxis:
            return pad + "axis" + std::to_string(c.index + 1);
        case ControlKind::MouseX:
            return "mouse:x";
        case ControlKind::MouseY:
            return "mouse:y";
        case ControlKind::MouseDeltaX:
            return "mouse:dx";
        case ControlKind::MouseDeltaY:
            return "mouse:dy";
        case ControlKind::Accel:
            return std::string("accel:") + static_cast<char>('x' + c.index);
        case ControlKind::TouchX:
            return touch + "x";
        case ControlKind::TouchY:
            return touch + "y";
        case ControlKind::TouchDown:
            return touch + "down";
    }
    return "?";
}

}  // namespace platform
