/*
 * Appends bytes to one growing buffer through chained calls, with the record methods composed from
 * U8, I32, Str and Raw. Ids, order and most counts are taken as given, so a test can write streams
 * that contradict themselves.
 */
#pragma once
// A builder of hand-made NRBF streams, record by record, for tests that need streams the writer
// would never produce.

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "platform/io/Nrbf.h"
#include "platform/io/NrbfWire.h"

namespace nrbftest {

using platform::NrbfPrimitive;

class Bytes {
public:
    Bytes& U8(int v) {
        b_.push_back(static_cast<std::uint8_t>(v));
        return *this;
    }
    // Writes the low 32 bits, lowest byte first: 1 becomes 01 00 00 00 and -1 becomes FF FF FF FF.
    Bytes& I32(std::int64_t v) {
        const auto u = static_cast<std::uint32_t>(v);
        for (int k = 0; k < 4; ++k) U8(static_cast<int>((u >> (8 * k)) & 0xFFu));
        return *this;
    }
    // The length goes first, seven bits per byte, low group first, with the high bit set while
    // more follow: 200 becomes C8 01, and an empty string a single 00.
    Bytes& Str(std::string_view s) {
        std::size_t n = s.size();
        do {
            int group = static_cast<int>(n & 0x7F);
            n >>= 7;
            U8(n != 0 ? group | 0x80 : group);
        } while (n != 0);
        for (char c : s) U8(static_cast<unsigned char>(c));
        return *this;
    }
    Bytes& Raw(std::initializer_list<int> raw) {
        for (int v : raw) U8(v);
        return *this;
    }

    Bytes& Header(std::int32_t root = 1) { return U8(0).I32(root).I32(-1).I32(1).I32(0); }
    Bytes& Library(std::int32_t id = 2) { return U8(12).I32(id).Str("L"); }
    Bytes& End() { return U8(11); }

    // Root class 1 "R" with one member "m" of the given wire type, in library 2.
    Bytes& Root(int wireType, std::initializer_list<int> info, std::string_view infoName = {}) {
        U8(5).I32(1).Str("R").I32(1).Str("m").U8(wireType);
        Raw(info);
        if (!infoName.empty()) Str(infoName);
        return I32(2);
    }
    Bytes& BoolListRoot() { return Root(3, {}, platform::nrbf::ListName(NrbfPrimitive::Bool)); }
    Bytes& Ref(std::int32_t id) { return U8(9).I32(id); }

    // items is the object id of the array holding the entries; the array itself must be appended
    // separately.
    Bytes& ListClass(std::int32_t id, std::int32_t items, std::int32_t size, std::int32_t version = 0) {
        U8(4).I32(id).Str(platform::nrbf::ListName(NrbfPrimitive::Bool)).I32(3);
        Str("_items").Str("_size").Str("_version").Raw({3, 0, 0});
        Str(platform::nrbf::JaggedName(NrbfPrimitive::Bool)).Raw({8, 8});
        return Ref(items).I32(size).I32(version);
    }
    // Writes only the head, so the caller appends the entries, and length may disagree with them.
    Bytes& JaggedHead(std::int32_t id, std::int64_t length) {
        return U8(7).I32(id).U8(1).I32(1).I32(length).Raw({7, 1});
    }
    Bytes& BoolArray(std::int32_t id, std::initializer_list<int> values) {
        U8(15).I32(id).I32(static_cast<std::int32_t>(values.size())).U8(1);
        return Raw(values);
    }

    // The reference is valid only as long as the builder lives.
    const std::vector<std::uint8_t>& Get() const { return b_; }

private:
    std::vector<std::uint8_t> b_;
};

}  // namespace nrbftest
