#pragma once
// Key codes: the numbers the game reads keys, mouse buttons and pad buttons by.
//
// Design decisions:
// - Keyboard keys keep their long-standing numbers: printable keys are their lower-case ASCII
//   code (Return 13, Tab 9, Escape 27, Space 32, 'a' 97), the rest sit in 256..310.
// - Mouse buttons are 323..329; pad buttons are 330..349 for the first pad, 350..369 for the
//   first pad again (addressed by its number), 370..389 for the second pad. 330..349 reads the
//   first pad only, so player two's Start (377) never also reads as player one's (337).
// - Pad buttons are numbered in the usual layout: 0 A, 1 B, 2 X, 3 Y, 4 left bumper, 5 right
//   bumper, 6 Back/View, 7 Start, 8 left stick, 9 right stick, 10 Guide, 11..14 d-pad up, down,
//   left, right, 15 Misc, 16..19 paddles.
// - Names (for content/input.json and input scripts) are lower case without spaces ("w",
//   "leftctrl", "keypad4", "f1"); lookups ignore letter case.
#include <string>

namespace platform {

namespace KeyCode {
inline constexpr int kNone = 0;
inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kReturn = 13;
inline constexpr int kPause = 19;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;
inline constexpr int kAlpha0 = 48;  // '0'..'9' are 48..57
inline constexpr int kA = 97;       // 'a'..'z' are 97..122
inline constexpr int kDelete = 127;
inline constexpr int kKeypad0 = 256;  // keypad digits 256..265
inline constexpr int kKeypadPeriod = 266;
inline constexpr int kKeypadDivide = 267;
inline constexpr int kKeypadMultiply = 268;
inline constexpr int kKeypadMinus = 269;
inline constexpr int kKeypadPlus = 270;
inline constexpr int kKeypadEnter = 271;
inline constexpr int kKeypadEquals = 272;
inline constexpr int kUpArrow = 273;
inline constexpr int kDownArrow = 274;
inline constexpr int kRightArrow = 275;
inline constexpr int kLeftArrow = 276;
inline constexpr int kInsert = 277;
inline constexpr int kHome = 278;
inline constexpr int kEnd = 279;
inline constexpr int kPageUp = 280;
inline constexpr int kPageDown = 281;
inline constexpr int kF1 = 282;  // F1..F15 are 282..296
inline constexpr int kNumLock = 300;
inline constexpr int kCapsLock = 301;
inline constexpr int kScrollLock = 302;
inline constexpr int kRightShift = 303;
inline constexpr int kLeftShift = 304;
inline constexpr int kRightControl = 305;
inline constexpr int kLeftControl = 306;
inline constexpr int kRightAlt = 307;
inline constexpr int kLeftAlt = 308;
inline constexpr int kRightCommand = 309;
inline constexpr int kLeftCommand = 310;
inline constexpr int kMouse0 = 323;            // mouse buttons 0..6: left, right, middle, then extras
inline constexpr int kJoystickButton0 = 330;   // first pad, buttons 0..19
inline constexpr int kJoystick1Button0 = 350;  // first pad by number, buttons 0..19
inline constexpr int kJoystick2Button0 = 370;  // second pad, buttons 0..19
inline constexpr int kLast = 389;
inline constexpr int kCount = kLast + 1;

inline constexpr int kPadButtonCount = 20;
inline constexpr int kPadButtonA = 0;
inline constexpr int kPadButtonB = 1;
inline constexpr int kPadButtonX = 2;
inline constexpr int kPadButtonY = 3;
inline constexpr int kPadButtonLeftBumper = 4;
inline constexpr int kPadButtonRightBumper = 5;
inline constexpr int kPadButtonBack = 6;
inline constexpr int kPadButtonStart = 7;

/// The code of a keyboard key or mouse button name ("w", "leftshift", "mouse0"); kNone if unknown.
int FromName(const std::string& name);
/// The name of a keyboard or mouse key code, "" for other codes.
std::string Name(int keyCode);
/// The name of a pad button number 0..19 ("a", "start", "button16"), "" when out of range.
std::string PadButtonName(int button);
/// The number of a pad button name ("a", "rb", "start", "button7"); -1 if unknown.
int PadButtonFromName(const std::string& name);
}  // namespace KeyCode

}  // namespace platform
