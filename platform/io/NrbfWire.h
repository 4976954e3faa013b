/*
 * Fixes the numbers and type names that appear in the byte stream, and converts between them and
 * NrbfPrimitive. The names are assembled from SystemName, and the reverse conversions give nullopt
 * for anything outside the three supported primitives. IsValidUtf8 vets text by decoding each code
 * point.
 */
#pragma once
// Wire codes and names shared by the NRBF reader and writer. Internal to platform/io.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/io/Nrbf.h"

namespace platform::nrbf {

// Each record opens with one of these bytes. The values belong to the format and cannot be
// renumbered.
enum class RecordType : std::uint8_t {
    SerializedStreamHeader = 0,
    ClassWithId = 1,
    SystemClassWithMembersAndTypes = 4,
    ClassWithMembersAndTypes = 5,
    BinaryObjectString = 6,
    BinaryArray = 7,
    MemberReference = 9,
    ObjectNull = 10,
    MessageEnd = 11,
    BinaryLibrary = 12,
    ObjectNullMultiple256 = 13,
    ObjectNullMultiple = 14,
    ArraySinglePrimitive = 15,
};

// Decides what follows in the type info: a primitive code for Primitive and PrimitiveArray, a type
// name for SystemClass, nothing for String.
enum class BinaryType : std::uint8_t {
    Primitive = 0,
    String = 1,
    SystemClass = 3,
    PrimitiveArray = 7,
};

enum class BinaryArrayType : std::uint8_t { Single = 0, Jagged = 1 };

// The writer emits the list's names, types and values in this same order, which is what ties a
// value to its field.
inline constexpr std::string_view kListItems = "_items";
inline constexpr std::string_view kListSize = "_size";
inline constexpr std::string_view kListVersion = "_version";

// The two parts enclose the element type, giving List`1[[System.Int32[], mscorlib, ...]]. The
// inner brackets keep the commas of the assembly name inside one type argument.
inline constexpr std::string_view kListPrefix = "System.Collections.Generic.List`1[[";
inline constexpr std::string_view kCoreLibrary =
    ", mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089]]";

/// "System.Boolean", "System.Int32", "System.Single".
inline std::string_view SystemName(NrbfPrimitive p) {
    switch (p) {
        case NrbfPrimitive::Bool:
            return "System.Boolean";
        case NrbfPrimitive::Int32:
            return "System.Int32";
        case NrbfPrimitive::Float:
            return "System.Single";
    }
    return "System.Object";
}

/// "System.Boolean[][]" and the like: how .NET names a jagged array type in member type info.
inline std::string JaggedName(NrbfPrimitive p) {
    return std::string(SystemName(p)) + "[][]";
}

/// The assembly-qualified generic list class for arrays of p, as .NET writes it.
inline std::string ListName(NrbfPrimitive p) {
    return std::string(kListPrefix) + std::string(SystemName(p)) + "[]" + std::string(kCoreLibrary);
}

// The writer casts NrbfPrimitive straight to this byte, so the enum's values and these cases must
// agree.
inline std::optional<NrbfPrimitive> PrimitiveFromCode(std::uint8_t code) {
    switch (code) {
        case 1:
            return NrbfPrimitive::Bool;
        case 8:
            return NrbfPrimitive::Int32;
        case 11:
            return NrbfPrimitive::Float;
        default:
            return std::nullopt;
    }
}

// Compares against SystemName, so both directions share one table. The match is exact and
// case-sensitive.
inline std::optional<NrbfPrimitive> PrimitiveFromSystemName(std::string_view name) {
    for (NrbfPrimitive p : {NrbfPrimitive::Bool, NrbfPrimitive::Int32, NrbfPrimitive::Float}) {
        if (name == SystemName(p)) return p;
    }
    return std::nullopt;
}

/// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
inline bool IsValidUtf8(std::string_view s) {
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        // The lead byte sets how many bytes follow and supplies the top bits. 80 to BF are
        // continuation bytes, C0 and C1 could only start overlong forms, and F5 upward would
        // exceed the range.
        std::size_t extra = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1Fu;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0Fu;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07u;
        } else {
            return false;
        }
        // Rejects a sequence cut off by the end of the text, before the loop indexes past it.
        if (s.size() - i <= extra) return false;
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + k]);
            if ((cc & 0xC0u) != 0x80u) return false;
            // Each continuation byte adds six bits: E2 82 AC goes from 2 to 0x82 to 0x20AC.
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Two-byte overlong forms were already excluded by the lead byte, so only the longer ones
        // need a minimum.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF)) {
            return false;
        }
        i += extra + 1;
    }
    return true;
}

}  // namespace platform::nrbf
