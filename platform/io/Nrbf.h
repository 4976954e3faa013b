#pragma once
// Records in the published MS-NRBF binary format, the format of .NET's binary formatter.
//
// Design decisions:
// - One small value model covers what the saves hold: a root class record (no namespace) whose
//   members are 32-bit integers, 32-bit floats, booleans, strings, primitive arrays, jagged arrays
//   of primitive arrays and the generic list class of primitive arrays. Game records map their
//   fields to an NrbfRecord and back; nothing here knows the game's classes.
// - Every member carries its declared type, so a null string or null array is still written with
//   the type .NET expects.
// - The writer lays a record out the way .NET does (object ids in first-seen order, referenced
//   objects breadth first, class metadata written once and then referred to, null runs folded),
//   so reading a .NET file and writing it back gives the same bytes.
// - The reader is restricted: it accepts only the record kinds and member types above, checks
//   every length against the bytes left and fixed bounds before allocating, and turns every
//   malformed, truncated, dangling, cyclic or mistyped input into NrbfError. It never trusts a
//   count, never recurses deeper than the fixed shape of the model and always makes progress.
// - What the reader allocates is bounded by the bytes it has read, never by a count the stream
//   claims: arrays of arrays hold their nulls as a count (a null run of two billion entries costs
//   five bytes on disk and nothing in memory), and shared references may copy an array only
//   within a budget of bytes per input byte. NrbfReadMemoryBound states the promise.
// - The writer and the reader share one set of limits (kNrbfMaxStringBytes, kNrbfMaxMembers,
//   kNrbfMaxArrayLength): the writer refuses what the reader would refuse, so nothing written is
//   unreadable.
// - Any library name is accepted on reading and kept in the record; writing uses the record's.

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

/// A stream that is not a well-formed record of the supported shape, or a record that does not
/// hold a member asked for with the type asked for.
class NrbfError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The primitive types the model carries, by their wire codes.
enum class NrbfPrimitive : std::uint8_t { Bool = 1, Int32 = 8, Float = 11 };

/// A single-dimension array of one primitive type (bool[], int[] or float[]).
using NrbfArray = std::variant<std::vector<bool>, std::vector<std::int32_t>, std::vector<float>>;

/// The primitive type of an array's elements.
NrbfPrimitive ElementType(const NrbfArray& array);

/// Longest string (class, library and member names included) either side accepts, in UTF-8 bytes.
inline constexpr std::size_t kNrbfMaxStringBytes = std::size_t{1} << 20;
/// Most members a class record may declare.
inline constexpr std::size_t kNrbfMaxMembers = 1024;
/// Longest array (primitive, jagged, or a list's item array): the largest array .NET can make.
inline constexpr std::int32_t kNrbfMaxArrayLength = 0x7FFFFFC7;

/// The most heap memory ReadNrbf takes at any moment for an input of that many bytes, the
/// record it returns included.
constexpr std::size_t NrbfReadMemoryBound(std::size_t inputBytes) {
    return (std::size_t{1} << 20) + 16 * inputBytes;
}

/// The entries of an array of primitive arrays, nulls allowed. Held as the entry count and the
/// non-null entries by index, so that nulls cost nothing but the count.
class NrbfEntries {
public:
    using Entry = std::pair<std::size_t, NrbfArray>;

    NrbfEntries() = default;
    NrbfEntries(std::initializer_list<std::optional<NrbfArray>> entries);

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    /// Entry i (below size()); null for a null entry.
    const NrbfArray* operator[](std::size_t i) const;

    /// Appends one entry; std::nullopt appends a null.
    void push_back(std::optional<NrbfArray> entry);
    /// Appends `count` nulls.
    void AppendNulls(std::size_t count);
    /// Makes room for this many non-null entries.
    void ReservePresent(std::size_t count) { present_.reserve(count); }
    /// Replaces entry i (below size()); std::nullopt makes it null.
    void Set(std::size_t i, std::optional<NrbfArray> entry);

    /// The non-null entries in index order.
    const std::vector<Entry>& Present() const { return present_; }
    std::size_t NullCount() const { return size_ - present_.size(); }

    bool operator==(const NrbfEntries&) const = default;

private:
    std::size_t size_ = 0;
    std::vector<Entry> present_;
};

/// An array of primitive arrays (bool[][] and the like); entries may be null.
struct NrbfJaggedArray {
    NrbfPrimitive elementType = NrbfPrimitive::Bool;
    NrbfEntries items;

    bool operator==(const NrbfJaggedArray&) const = default;
};

/// The generic list of primitive arrays (List<bool[]> and the like).
struct NrbfList {
    NrbfPrimitive elementType = NrbfPrimitive::Bool;
    NrbfEntries items;          ///< the list's entries: its count is items.size()
    std::int32_t capacity = 0;  ///< length of the stored item array, at least the count
    std::int32_t version = 0;   ///< the list's change counter

    /// A list as .NET builds it by adding the entries one by one: capacity 0, then 4, doubling
    /// when full, and one change per entry.
    static NrbfList Built(NrbfPrimitive elementType, std::vector<NrbfArray> entries);

    bool operator==(const NrbfList&) const = default;
};

/// The declared type of a member.
struct NrbfType {
    enum class Kind : std::uint8_t { Primitive, String, PrimitiveArray, JaggedArray, List };
    Kind kind = Kind::Primitive;
    NrbfPrimitive primitive = NrbfPrimitive::Int32;  ///< the primitive, or the element type of the arrays

    static NrbfType Of(NrbfPrimitive p) { return {Kind::Primitive, p}; }
    static NrbfType String() { return {Kind::String, NrbfPrimitive::Int32}; }
    static NrbfType ArrayOf(NrbfPrimitive p) { return {Kind::PrimitiveArray, p}; }
    static NrbfType JaggedOf(NrbfPrimitive p) { return {Kind::JaggedArray, p}; }
    static NrbfType ListOf(NrbfPrimitive p) { return {Kind::List, p}; }

    bool operator==(const NrbfType&) const = default;
};

/// A member's value; std::monostate is null (allowed for strings, arrays and lists).
using NrbfValue = std::variant<std::monostate, bool, std::int32_t, float, std::string, NrbfArray,
                               NrbfJaggedArray, NrbfList>;

/// The type a non-null value declares; throws NrbfError for null.
NrbfType TypeOf(const NrbfValue& value);

struct NrbfMember {
    std::string name;
    NrbfType type;
    NrbfValue value;

    bool operator==(const NrbfMember&) const = default;
};

/// The library name written beside record classes unless a record says otherwise: the name .NET
/// game scripts are usually compiled under, so .NET tools resolve the classes without help.
inline constexpr std::string_view kNrbfDefaultLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";

/// A class record: a class name without namespace and its members in stored order.
class NrbfRecord {
public:
    std::string className;
    std::string libraryName = std::string(kNrbfDefaultLibraryName);
    std::vector<NrbfMember> members;

    NrbfRecord() = default;
    explicit NrbfRecord(std::string name) : className(std::move(name)) {}

    /// Appends a member whose type is the value's own; a null needs the typed overload.
    NrbfRecord& Add(std::string name, NrbfValue value);
    NrbfRecord& Add(std::string name, NrbfType type, NrbfValue value);

    /// The member of that name; throws NrbfError naming it when absent.
    const NrbfMember& Member(std::string_view name) const;
    bool Has(std::string_view name) const;

    // Typed look-ups: each throws NrbfError naming the member when it is absent, of another
    // declared type, or null where a value is needed.
    std::int32_t Int32(std::string_view name) const;
    float Float(std::string_view name) const;
    bool Bool(std::string_view name) const;
    /// A string member; null reads as empty.
    std::string String(std::string_view name) const;
    const std::vector<bool>& BoolArray(std::string_view name) const;
    const std::vector<std::int32_t>& Int32Array(std::string_view name) const;
    const std::vector<float>& FloatArray(std::string_view name) const;
    const NrbfJaggedArray& JaggedArray(std::string_view name, NrbfPrimitive elementType) const;
    const NrbfList& List(std::string_view name, NrbfPrimitive elementType) const;

    bool operator==(const NrbfRecord&) const = default;
};

/// Serialises one record as a complete stream (header to message end). Throws NrbfError for a
/// record that cannot be stored or read back: a value that does not match its declared type, a
/// list whose capacity is below its count, a string that is not UTF-8 or longer than
/// kNrbfMaxStringBytes, more than kNrbfMaxMembers members, an empty class or library name.
std::vector<std::uint8_t> WriteNrbf(const NrbfRecord& record);

/// Reads a complete stream whose root object is a class record of the supported shape.
/// Throws NrbfError for anything else; never reads outside the span, and never holds more than
/// NrbfReadMemoryBound(bytes.size()) of memory.
NrbfRecord ReadNrbf(std::span<const std::uint8_t> bytes);

}  // namespace platform
