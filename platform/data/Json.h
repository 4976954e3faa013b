#pragma once
// JSON text to and from the engine's Value tree.
//
// Design decisions:
// - The JSON library stays inside this module; everything else exchanges platform::Value.
// - Parse errors are LoadErrors that name the file and the line.
// - Arrays and objects nest at most kMaxJsonDepth levels deep; deeper text is a LoadError before
//   anything is built, so no file can exhaust the stack.
#include <cstddef>
#include <string>

#include "platform/core/Value.h"

namespace platform {

inline constexpr std::size_t kMaxJsonDepth = 256;

Value ParseJson(const std::string& text, const std::string& sourceName);
/// Reads and parses a file; LoadError when it is missing or malformed.
Value ReadJsonFile(const std::string& path);
/// JSON text with two-space indentation (numbers in their shortest form).
std::string ToJson(const Value& value, bool pretty = true);
void WriteJsonFile(const std::string& path, const Value& value);

}  // namespace platform
