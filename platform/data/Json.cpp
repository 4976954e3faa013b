/*
 * Converts between JSON text and the Value tree, with the library's ordered tree as the step
 * between, so that object keys keep their order. Reading goes from file to text, through a depth
 * scan, then the parser, then a recursive copy into Value. Writing runs the other way without a
 * depth scan.
 */
#include "platform/data/Json.h"

#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/Errors.h"

namespace platform {
namespace {

// Each number becomes a double, so an integer beyond 2^53 can lose its last digits.
Value FromJson(const nlohmann::ordered_json& j) {
    switch (j.type()) {
        case nlohmann::ordered_json::value_t::null:
            return Value();
        case nlohmann::ordered_json::value_t::boolean:
            return Value(j.get<bool>());
        case nlohmann::ordered_json::value_t::number_integer:
        case nlohmann::ordered_json::value_t::number_unsigned:
        case nlohmann::ordered_json::value_t::number_float:
            return Value(j.get<double>());
        case nlohmann::ordered_json::value_t::string:
            return Value(j.get<std::string>());
        case nlohmann::ordered_json::value_t::array: {
            Value out = Value::MakeArray();
            for (const auto& item : j) out.Push(FromJson(item));
            return out;
        }
        case nlohmann::ordered_json::value_t::object: {
            Value out = Value::MakeObject();
            for (auto it = j.begin(); it != j.end(); ++it)
                out.AsObject().emplace_back(it.key(), FromJson(it.value()));
            return out;
        }
        default:
            return Value();
    }
}

// A Handle has no JSON form and is written as null, so it does not survive a round trip.
nlohmann::ordered_json ToJsonTree(const Value& v) {
    switch (v.kind()) {
        case Value::Kind::Null:
        case Value::Kind::Handle:
            return nullptr;
        case Value::Kind::Bool:
            return v.AsBool();
        case Value::Kind::Number: {
            const double n = v.AsNumber();
            // Range first: casting a number beyond it is undefined.
            if (n > -9.0e15 && n < 9.0e15 && n == std::trunc(n)) {
                return static_cast<long long>(n);
            }
            return n;
        }
        case Value::Kind::String:
            return v.AsString();
        case Value::Kind::Array: {
            auto out = nlohmann::ordered_json::array();
            for (const auto& item : v.AsArray()) out.push_back(ToJsonTree(item));
            return out;
        }
        case Value::Kind::Object: {
            auto out = nlohmann::ordered_json::object();
            // A key that occurs twice ends up once, with the later value.
            for (const auto& [key, item] : v.AsObject()) out[key] = ToJsonTree(item);
            return out;
        }
    }
    return nullptr;
}

// Finds nesting deeper than the limit before anything is built: the value tree is walked (and
// freed) recursively, and text nested a hundred thousand deep would overflow the stack.
void CheckDepth(const std::string& text, const std::string& sourceName) {
    std::size_t depth = 0;
    std::size_t line = 1;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (c == '\n') ++line;
        // Brackets inside a string do not nest. After a backslash the next character is passed
        // over, so the quote in \" does not end the string.
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        switch (c) {
            case '"':
                inString = true;
                break;
            case '[':
            case '{':
                // Level 256 is still accepted; the 257th open bracket throws.
                if (++depth > kMaxJsonDepth) {
                    throw LoadError(sourceName + ": line " + std::to_string(line) + ": nested deeper than " +
                                    std::to_string(kMaxJsonDepth) + " levels");
                }
                break;
            case ']':
            case '}':
                // A stray closing bracket must not wrap the unsigned depth round to a huge value;
                // the parser reports it afterwards.
                if (depth > 0) --depth;
                break;
            default:
                break;
        }
    }
}

}  // namespace

Value ParseJson(const std::string& text, const std::string& sourceName) {
    CheckDepth(text, sourceName);
    try {
        return FromJson(nlohmann::ordered_json::parse(text));
    } catch (const nlohmann::json::exception& e) {
        throw LoadError(sourceName + ": malformed JSON: " + e.what());
    }
}

Value ReadJsonFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LoadError(path + ": cannot open file");
    std::ostringstream text;
    // An empty file gives empty text, which the parser refuses as malformed.
    text << in.rdbuf();
    return ParseJson(text.str(), path);
}

std::string ToJson(const Value& value, bool pretty) {
    // An indent of -1 puts everything on one line. Bytes that are not valid UTF-8 are written as
    // the replacement character; the library's default handler would throw.
    return ToJsonTree(value).dump(pretty ? 2 : -1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void WriteJsonFile(const std::string& path, const Value& value) {
    // Opening truncates the file, so its old content is gone before the new text is produced.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw LoadError(path + ": cannot write file");
    out << ToJson(value) << '\n';
    if (!out) throw LoadError(path + ": write failed");
}

}  // namespace platform
