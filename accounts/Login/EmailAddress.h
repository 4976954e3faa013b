#pragma once
// The e-mail check of the registration and the password recovery.
//
// The forms declare the address pattern kEmailPattern (their `MatchEmailPattern`), and an address
// passes when the whole text is in that pattern's language; nothing is allowed after it, not even
// a final line break. The check is a single pass over the text, not a regular-expression engine:
// the pattern's nested repetition makes a backtracking engine take exponential time on a long run
// of dot-separated words, and a recursive one overflow its stack. The addresses it accepts are
// the pattern's:
// - before the single "@": words of word characters and "-" joined by single dots; a lone word
//   has at least two characters or is a single letter a-z or A-Z;
// - after it: four dot-separated numbers 0 to 255 (one or two digits, or three up to 255), or
//   dot-terminated labels that start with a letter a-z or A-Z and have at least two word
//   characters or "-", followed by a last label of two to four letters a-z or A-Z.
// A word character is a letter or digit of any script, or "_"; text that is not UTF-8 passes
// nothing.
#include <string_view>

namespace accounts {

inline constexpr const char* kEmailPattern =
    "^(([\\w-]+\\.)+[\\w-]+|([a-zA-Z]{1}|[\\w-]{2,}))@((([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\\.([0-1]?"
    "[0-9]{1,2}|25[0-5]|2[0-4][0-9])\\.([0-1]?[0-9]{1,2}|25[0-5]|2[0-4][0-9])\\.([0-1]?[0-9]{1,2}|25[0-"
    "5]|2[0-4][0-9])){1}|([a-zA-Z]+[\\w-]+\\.)+[a-zA-Z]{2,4})$";

/// The whole text is an address of kEmailPattern.
bool MatchesEmailPattern(std::string_view text);

}  // namespace accounts
