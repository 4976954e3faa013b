#pragma once
// Enum fields of UI components read by name ("Filled", "MiddleCenter") or by number, and dump
// by name, so layout files stay readable.
//
// Each enum E declares `const EnumTable<E>& EnumNames(E);` beside itself (found by argument
// lookup) and gets its codec with CARCOMBAT_NAMED_ENUM(E) at global scope.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Reflection.h"

namespace platform {

template <class E>
using EnumTable = std::vector<std::pair<const char*, E>>;

namespace detail {
template <class E>
struct NamedEnumCodec {
    static void Load(E& v, const Value& value, LoadContext&) {
        const EnumTable<E>& names = EnumNames(E{});
        if (value.IsNumber()) {
            const int n = value.AsInt();
            for (const auto& entry : names) {
                if (static_cast<int>(entry.second) == n) {
                    v = entry.second;
                    return;
                }
            }
            throw LoadError("no value " + std::to_string(n) + " in this list");
        }
        const std::string& name = value.AsString();
        std::string known;
        for (const auto& entry : names) {
            if (name == entry.first) {
                v = entry.second;
                return;
            }
            known += (known.empty() ? "" : ", ") + std::string(entry.first);
        }
        throw LoadError("'" + name + "' is none of " + known);
    }
    static Value Dump(const E& v, const DumpContext&) {
        for (const auto& entry : EnumNames(E{})) {
            if (entry.second == v) return Value(entry.first);
        }
        return Value(static_cast<int>(v));
    }
};
}  // namespace detail

/// The name of an enum value, or "" when it has none.
template <class E>
const char* EnumName(E v) {
    for (const auto& entry : EnumNames(E{})) {
        if (entry.second == v) return entry.first;
    }
    return "";
}

}  // namespace platform

#define CARCOMBAT_NAMED_ENUM(E) \
    template <>                 \
    struct platform::FieldCodec<E> : platform::detail::NamedEnumCodec<E> {}
