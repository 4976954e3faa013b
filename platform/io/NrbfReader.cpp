// The restricted reader works in two passes. The first walks the stream once, record by record,
// into a table of objects by id: it allocates only for bytes it has seen (a primitive array is
// sized against the bytes left; a jagged array keeps only its non-null entries, so a run of nulls
// allocates nothing) and every step consumes input, so it always ends. The second builds the
// value tree from the root, following references by the declared member types; the model's fixed
// shape (record, list, jagged array, primitive array) means a reference can only point further
// down, so a cycle shows up as a wrong type. Nulls stay counts in the tree too. The tree's bytes
// are charged to a budget of a few bytes per input byte, which bounds what shared references
// (one array referred to from many places) can make it copy.

#include <algorithm>
#include <bit>
#include <deque>
#include <limits>
#include <map>
#include <type_traits>

#include "platform/io/Nrbf.h"
#include "platform/io/NrbfWire.h"

namespace platform {
namespace {

using nrbf::BinaryType;
using nrbf::RecordType;

// ClassRecord takes the smaller of this limit and what the remaining bytes could hold, which also
// keeps its name-by-name duplicate check short.
constexpr std::size_t kMaxMembers = kNrbfMaxMembers;
constexpr std::size_t kMaxStringBytes = kNrbfMaxStringBytes;
// A stream written without shared references builds a tree of at most about three bytes per
// input byte (a list entry: fifteen bytes on disk, forty in memory; booleans are charged a byte
// each); the remainder is what sharing may copy. The root's members are bounded by kMaxMembers
// and charged only their names.
constexpr std::size_t kTreeBytesPerInputByte = 4;
// Added to the per-byte allowance, not used as a minimum: a 1,000-byte stream gets 65,536 + 4,000
// = 69,536 bytes.
constexpr std::size_t kTreeBudgetFloor = std::size_t{64} << 10;

// A type of its own, so that Slot can tell a reference to object 5 from an inline Int32 with the
// value 5.
struct Ref {
    std::int32_t id = 0;
};
// A member value as stored: null, a reference, or an inline primitive.
using Slot = std::variant<std::monostate, Ref, bool, std::int32_t, float>;

// memberNames and memberTypes run in parallel, and ClassObject::values follows the same order, so
// one index serves all three.
struct ClassMeta {
    std::string name;
    std::vector<std::string> memberNames;
    std::vector<NrbfType> memberTypes;
    bool system = false;
    // Set for non-system classes only, where it is a key known to be in libraries_. It stays 0 for
    // system classes, so check `system` before using it.
    std::int32_t libraryId = 0;
    NrbfPrimitive listElement = NrbfPrimitive::Bool;  // system classes are lists of these arrays
};

struct StringObject {
    std::string value;
};
struct ArrayObject {
    NrbfArray values;
};
// Entries are in strictly ascending index order, because JaggedArray appends them as its position
// grows. The binary search in Items depends on that.
struct JaggedObject {
    NrbfPrimitive elementType = NrbfPrimitive::Bool;
    std::int32_t length = 0;
    std::vector<std::pair<std::int32_t, std::int32_t>> entries;  // index, referenced id; the rest is null
};
// metadataId is a key in metadata_. It equals the object's own id when the record carried its own
// metadata, and an earlier object's id for ClassWithId.
struct ClassObject {
    std::int32_t metadataId = 0;
    std::vector<Slot> values;
};
using Object = std::variant<StringObject, ArrayObject, JaggedObject, ClassObject>;

// Forward-only reader over bytes it does not own. Reads check the remaining length before moving,
// so pos_ never passes the end and the subtraction in Left() cannot wrap.
class Cursor {
public:
    explicit Cursor(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Offset() const { return pos_; }
    std::size_t Left() const { return bytes_.size() - pos_; }

    // The offset is the current position, so for a value that was read and then rejected it points
    // just past it: four bytes beyond the start of a bad Int32.
    [[noreturn]] void Fail(const std::string& what) const {
        throw NrbfError(what + " at offset " + std::to_string(pos_));
    }

    // Checks without consuming. Comparing n with what is left avoids computing pos_ + n, which
    // could overflow for a large n.
    void Need(std::size_t n, const char* what) const {
        if (Left() < n) Fail(std::string("stream ends inside ") + what);
    }

    std::uint8_t U8(const char* what) {
        Need(1, what);
        return bytes_[pos_++];
    }

    std::int32_t I32(const char* what) {
        Need(4, what);
        std::uint32_t v = 0;
        // Little-endian, independent of the host's byte order: 01 02 00 00 gives 1 + 2 * 256 =
        // 513. The bytes are combined unsigned, so the top one can be shifted into the sign bit.
        for (int k = 0; k < 4; ++k) v |= static_cast<std::uint32_t>(bytes_[pos_ + k]) << (8 * k);
        pos_ += 4;
        return static_cast<std::int32_t>(v);
    }

    // The bit pattern is taken as it is, so NaNs and infinities are accepted.
    float F32(const char* what) { return std::bit_cast<float>(static_cast<std::uint32_t>(I32(what))); }

    bool Bool(const char* what) {
        const std::uint8_t b = U8(what);
        // Bytes other than 0 and 1 are refused instead of being read as true.
        if (b > 1) Fail(std::string("boolean byte ") + std::to_string(b) + " in " + what);
        return b == 1;
    }

    /// A count that must be at least 0 and at most `limit`.
    std::int32_t Count(const char* what, std::size_t limit) {
        const std::int32_t n = I32(what);
        if (n < 0 || static_cast<std::size_t>(n) > limit)
            Fail(std::string("bad ") + what + " " + std::to_string(n));
        return n;
    }

    /// An object id: positive, as .NET numbers its objects.
    std::int32_t Id(const char* what) {
        const std::int32_t id = I32(what);
        if (id <= 0) Fail(std::string("bad ") + what + " " + std::to_string(id));
        return id;
    }

    // A length-prefixed UTF-8 string: the byte count in at most five 7-bit groups.
    std::string String(const char* what) {
        std::uint32_t length = 0;
        for (int group = 0;; ++group) {
            const std::uint8_t b = U8(what);
            // The fifth group is shifted by 28, so only its low bits fit. The limit of 0x07 keeps
            // the length within 31 bits, and as it also excludes the continuation bit, the loop
            // ends here at the latest.
            if (group == 4 && b > 0x07) Fail(std::string("bad length of ") + what);
            // Low group first: the bytes AC 02 give 0x2C + (2 << 7) = 44 + 256 = 300.
            length |= static_cast<std::uint32_t>(b & 0x7Fu) << (7 * group);
            if ((b & 0x80u) == 0) break;
        }
        // Both this limit and the bytes left are checked before the string is allocated, so a
        // false length costs no memory.
        if (length > kMaxStringBytes) Fail(std::string("over-long ") + what);
        Need(length, what);
        std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
        pos_ += length;
        if (!nrbf::IsValidUtf8(s)) Fail(std::string(what) + " is not valid UTF-8");
        return s;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Bytes per element in the stream, used to check an array's length before allocating it.
std::size_t PrimitiveSize(NrbfPrimitive p) {
    return p == NrbfPrimitive::Bool ? 1 : 4;
}

// One Reader decodes one stream once: Read uses up the cursor and the budget. The first-pass
// methods fill the tables, and the second-pass methods only look things up in them.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes)
        : in_(bytes), budget_(kTreeBudgetFloor + kTreeBytesPerInputByte * bytes.size()) {}

    NrbfRecord Read() {
        Header();
        for (;;) {
            // An unknown byte is cast as well; it matches no case in TopLevel and fails there. A
            // stream that stops without an end record fails in U8.
            const auto type = static_cast<RecordType>(in_.U8("record type"));
            if (type == RecordType::MessageEnd) break;
            TopLevel(type);
        }
        if (in_.Left() != 0) in_.Fail("data after the message end");
        // Must come after the last record and before Root. References may point to objects defined
        // later in the stream, so none is resolved until everything is indexed.
        IndexObjects();
        return Root();
    }

private:
    Cursor in_;
    std::size_t budget_ = 0;
    std::int32_t rootId_ = 0;
    // Library names by id. These ids are checked for duplicates among themselves only, not against
    // object ids.
    std::map<std::int32_t, std::string> libraries_;
    // Keyed by the id of the object whose record first described the class; ClassWithId records
    // name that id to reuse the description.
    std::map<std::int32_t, ClassMeta> metadata_;
    // Objects in stream order (a deque grows without copying, so the table costs little more than
    // its entries), and once the stream has been read an index of them by id.
    std::deque<Object> objects_;
    // ids_[i] is the id of objects_[i]; Define keeps the two in step.
    std::deque<std::int32_t> ids_;
    // Pairs of id and position in objects_, sorted by id so that Lookup can use a binary search.
    std::vector<std::pair<std::int32_t, std::uint32_t>> byId_;

    // ---- first pass: records into the object table ----

    void Header() {
        if (in_.U8("header") != static_cast<std::uint8_t>(RecordType::SerializedStreamHeader)) {
            in_.Fail("not a serialization stream header");
        }
        // Only remembered here. Whether the object exists and is a record class is settled in
        // Root.
        rootId_ = in_.Id("root id");
        (void)in_.I32("header id");
        const std::int32_t major = in_.I32("version");
        const std::int32_t minor = in_.I32("version");
        if (major != 1 || minor != 0) in_.Fail("unsupported format version");
    }

    // Does not look for duplicates; IndexObjects finds them all at once after sorting. An inline
    // string is defined before the object that contains it, which does no harm because lookups go
    // by id, not by position.
    void Define(std::int32_t id, Object object) {
        ids_.push_back(id);
        objects_.push_back(std::move(object));
    }

    void IndexObjects() {
        byId_.reserve(ids_.size());
        for (std::size_t i = 0; i < ids_.size(); ++i)
            byId_.emplace_back(ids_[i], static_cast<std::uint32_t>(i));
        ids_ = {};
        // Sorting puts equal ids next to each other, so the loop below needs to compare neighbours
        // only.
        std::sort(byId_.begin(), byId_.end());
        for (std::size_t i = 1; i < byId_.size(); ++i) {
            if (byId_[i - 1].first == byId_[i].first)
                Fail("object " + std::to_string(byId_[i].first) + " defined twice");
        }
    }

    // Handles one record that stands on its own. Null and reference records are accepted only
    // inside members and arrays, so at this level they end in the default case.
    void TopLevel(RecordType type) {
        switch (type) {
            case RecordType::BinaryLibrary: {
                const std::int32_t id = in_.Id("library id");
                std::string name = in_.String("library name");
                if (name.empty()) in_.Fail("empty library name");
                if (!libraries_.emplace(id, std::move(name)).second) {
                    in_.Fail("library " + std::to_string(id) + " defined twice");
                }
                break;
            }
            case RecordType::ClassWithMembersAndTypes:
                ClassRecord(false);
                break;
            case RecordType::SystemClassWithMembersAndTypes:
                ClassRecord(true);
                break;
            case RecordType::ClassWithId: {
                const std::int32_t id = in_.Id("object id");
                const std::int32_t metadataId = in_.Id("metadata id");
                const auto meta = metadata_.find(metadataId);
                // Metadata is always written before the first object that reuses it.
                if (meta == metadata_.end()) {
                    in_.Fail("class metadata " + std::to_string(metadataId) +
                             " is not defined before its use");
                }
                // The record holds bare values with no types. With id 7 and metadata id 3, the
                // bytes are read by the member types that object 3's record declared.
                ClassObject object{metadataId, MemberValues(meta->second)};
                Define(id, std::move(object));
                break;
            }
            case RecordType::BinaryObjectString: {
                const std::int32_t id = in_.Id("string id");
                Define(id, StringObject{in_.String("string")});
                break;
            }
            case RecordType::ArraySinglePrimitive:
                PrimitiveArray();
                break;
            case RecordType::BinaryArray:
                JaggedArray();
                break;
            default:
                in_.Fail("unsupported record type " + std::to_string(static_cast<int>(type)));
        }
    }

    // Reads whatever follows a member's kind: one code byte for primitives and primitive arrays,
    // nothing for a string, a class name for a system class.
    NrbfType MemberType(BinaryType wire, bool systemClassAllowed) {
        switch (wire) {
            case BinaryType::Primitive:
            case BinaryType::PrimitiveArray: {
                const std::uint8_t code = in_.U8("primitive type");
                const std::optional<NrbfPrimitive> p = nrbf::PrimitiveFromCode(code);
                if (!p) in_.Fail("unsupported primitive type " + std::to_string(code));
                return wire == BinaryType::Primitive ? NrbfType::Of(*p) : NrbfType::ArrayOf(*p);
            }
            case BinaryType::String:
                return NrbfType::String();
            case BinaryType::SystemClass: {
                if (!systemClassAllowed) in_.Fail("unsupported member type");
                const std::string name = in_.String("member class name");
                // Jagged arrays are matched by their exact name. Lists need ListElement, since
                // their names include an assembly that may vary.
                for (NrbfPrimitive p : {NrbfPrimitive::Bool, NrbfPrimitive::Int32, NrbfPrimitive::Float}) {
                    if (name == nrbf::JaggedName(p)) return NrbfType::JaggedOf(p);
                }
                if (const std::optional<NrbfPrimitive> p = ListElement(name)) return NrbfType::ListOf(*p);
                in_.Fail("unsupported member class " + name);
            }
        }
        // Reached by kinds without a case above, including bytes that are no known kind.
        in_.Fail("unsupported member type " + std::to_string(static_cast<int>(wire)));
    }

    // "System.Collections.Generic.List`1[[System.Boolean[], <any assembly>]]" gives Bool.
    static std::optional<NrbfPrimitive> ListElement(std::string_view name) {
        // The size test comes before the substr that counts back from the end, because size() - 2
        // would wrap for a shorter name.
        if (name.substr(0, nrbf::kListPrefix.size()) != nrbf::kListPrefix || name.size() < 2 ||
            name.substr(name.size() - 2) != "]]") {
            return std::nullopt;
        }
        std::string_view inner = name.substr(nrbf::kListPrefix.size());
        const std::size_t comma = inner.find(',');
        if (comma == std::string_view::npos) return std::nullopt;
        // The element ends at the first comma. If the text after the prefix begins with
        // System.Boolean[], this takes those 16 characters, and dropping the brackets leaves
        // System.Boolean to look up.
        std::string_view element = inner.substr(0, comma);
        if (element.size() < 2 || element.substr(element.size() - 2) != "[]") return std::nullopt;
        return nrbf::PrimitiveFromSystemName(element.substr(0, element.size() - 2));
    }

    // The fields are read strictly in stream order: id, name, member names, kinds, extra type
    // data, library id unless it is a system class, then the values.
    void ClassRecord(bool system) {
        const std::int32_t id = in_.Id("object id");
        ClassMeta meta;
        meta.system = system;
        meta.name = in_.String("class name");
        if (meta.name.empty()) in_.Fail("empty class name");
        // Each member takes at least a name byte and a type byte.
        const std::int32_t count = in_.Count("member count", std::min(kMaxMembers, in_.Left() / 2));
        meta.memberNames.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) {
            std::string name = in_.String("member name");
            for (const std::string& earlier : meta.memberNames) {
                if (earlier == name) in_.Fail("member " + name + " appears twice");
            }
            meta.memberNames.push_back(std::move(name));
        }
        // All kind bytes come first and the extra type data follows in a second run: for two
        // members, kind 1, kind 2, extra 1, extra 2. The kinds are therefore collected before
        // MemberType may read on.
        std::vector<BinaryType> wire;
        wire.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i)
            wire.push_back(static_cast<BinaryType>(in_.U8("member type")));
        meta.memberTypes.reserve(static_cast<std::size_t>(count));
        for (std::int32_t i = 0; i < count; ++i) meta.memberTypes.push_back(MemberType(wire[i], true));
        if (system) {
            // Also fills in meta.listElement, which List later compares with the declared type, so
            // it must run before meta is stored.
            CheckListClass(meta);
        } else {
            meta.libraryId = in_.Id("library id");
            // This check is what lets Root call libraries_.at without a missing key.
            if (libraries_.find(meta.libraryId) == libraries_.end()) {
                in_.Fail("library " + std::to_string(meta.libraryId) + " is not defined before its use");
            }
        }
        // Reads the values while meta is still whole; the next statement moves it into the table.
        ClassObject object{id, MemberValues(meta)};
        if (!metadata_.emplace(id, std::move(meta)).second)
            in_.Fail("class metadata " + std::to_string(id) + " defined twice");
        Define(id, std::move(object));
    }

    // The only system class the saves hold is the generic list of primitive arrays.
    void CheckListClass(ClassMeta& meta) {
        const std::optional<NrbfPrimitive> element = ListElement(meta.name);
        if (!element) in_.Fail("unsupported system class " + meta.name);
        meta.listElement = *element;
        // The members may come in any order. Names are already known to be unique, so three
        // members and three matches mean exactly these fields, each with its proper type. List
        // relies on that when it takes size and version as Int32.
        const std::vector<std::pair<std::string_view, NrbfType>> expected = {
            {nrbf::kListItems, NrbfType::JaggedOf(*element)},
            {nrbf::kListSize, NrbfType::Of(NrbfPrimitive::Int32)},
            {nrbf::kListVersion, NrbfType::Of(NrbfPrimitive::Int32)},
        };
        if (meta.memberNames.size() != expected.size()) in_.Fail("list class with unexpected members");
        for (const auto& [name, type] : expected) {
            bool found = false;
            for (std::size_t i = 0; i < meta.memberNames.size(); ++i) {
                if (meta.memberNames[i] == name && meta.memberTypes[i] == type) found = true;
            }
            if (!found) in_.Fail("list class without a proper " + std::string(name));
        }
    }

    // Returns one slot per member, in declaration order. Primitives are stored with no tag, so a
    // wrong type here would shift everything read afterwards. Inline strings are added to the
    // object table on the way.
    std::vector<Slot> MemberValues(const ClassMeta& meta) {
        std::vector<Slot> values;
        values.reserve(meta.memberTypes.size());
        for (const NrbfType& type : meta.memberTypes) {
            switch (type.kind) {
                case NrbfType::Kind::Primitive:
                    switch (type.primitive) {
                        case NrbfPrimitive::Bool:
                            values.emplace_back(in_.Bool("member value"));
                            break;
                        case NrbfPrimitive::Int32:
                            values.emplace_back(in_.I32("member value"));
                            break;
                        case NrbfPrimitive::Float:
                            values.emplace_back(in_.F32("member value"));
                            break;
                    }
                    break;
                case NrbfType::Kind::String:
                case NrbfType::Kind::PrimitiveArray:
                case NrbfType::Kind::JaggedArray:
                case NrbfType::Kind::List:
                    // Only a string may be written in place; arrays and lists must be a null or a
                    // reference. The kind of object referred to is not known yet and is checked in
                    // the second pass.
                    values.push_back(ObjectSlot(type.kind == NrbfType::Kind::String));
                    break;
            }
        }
        return values;
    }

    Slot ObjectSlot(bool inlineStringAllowed) {
        const auto type = static_cast<RecordType>(in_.U8("member record"));
        switch (type) {
            case RecordType::ObjectNull:
                return std::monostate{};
            case RecordType::MemberReference:
                return Ref{in_.Id("reference")};
            case RecordType::BinaryObjectString:
                if (inlineStringAllowed) {
                    const std::int32_t id = in_.Id("string id");
                    Define(id, StringObject{in_.String("string")});
                    // An inline string becomes an ordinary table entry, so other members can refer
                    // to it by the same id.
                    return Ref{id};
                }
                break;
            default:
                break;
        }
        in_.Fail("unexpected record type " + std::to_string(static_cast<int>(type)) + " for a member value");
    }

    void PrimitiveArray() {
        const std::int32_t id = in_.Id("array id");
        // An element takes at least one byte, so the bytes left are a first bound for any type. It
        // also keeps the multiplication below from overflowing. With 100 bytes left after the type
        // code, 30 Int32s pass this bound but need 120 bytes and are refused by Need.
        const std::int32_t length =
            in_.Count("array length", std::min(in_.Left(), static_cast<std::size_t>(kNrbfMaxArrayLength)));
        const std::uint8_t code = in_.U8("array element type");
        const std::optional<NrbfPrimitive> p = nrbf::PrimitiveFromCode(code);
        if (!p) in_.Fail("unsupported array element type " + std::to_string(code));
        const auto n = static_cast<std::size_t>(length);
        // Checked against the bytes left before anything is allocated.
        in_.Need(n * PrimitiveSize(*p), "array");
        ArrayObject object;
        switch (*p) {
            case NrbfPrimitive::Bool: {
                std::vector<bool> v(n, false);
                for (std::size_t i = 0; i < n; ++i) v[i] = in_.Bool("array");
                object.values = std::move(v);
                break;
            }
            case NrbfPrimitive::Int32: {
                std::vector<std::int32_t> v(n, 0);
                for (std::size_t i = 0; i < n; ++i) v[i] = in_.I32("array");
                object.values = std::move(v);
                break;
            }
            case NrbfPrimitive::Float: {
                std::vector<float> v(n, 0.0f);
                for (std::size_t i = 0; i < n; ++i) v[i] = in_.F32("array");
                object.values = std::move(v);
                break;
            }
        }
        Define(id, std::move(object));
    }

    // Reads an array whose elements are primitive arrays, given as references or runs of nulls.
    // Both accepted shapes are handled alike.
    void JaggedArray() {
        const std::int32_t id = in_.Id("array id");
        const std::uint8_t shape = in_.U8("array shape");
        if (shape != static_cast<std::uint8_t>(nrbf::BinaryArrayType::Single) &&
            shape != static_cast<std::uint8_t>(nrbf::BinaryArrayType::Jagged)) {
            in_.Fail("unsupported array shape " + std::to_string(shape));
        }
        if (in_.I32("array rank") != 1) in_.Fail("unsupported array rank");
        JaggedObject object;
        // Not bounded by the bytes left, because one null record can stand for many elements.
        // Nothing is allocated from this number.
        object.length = in_.Count("array length", static_cast<std::size_t>(kNrbfMaxArrayLength));
        if (static_cast<BinaryType>(in_.U8("array element kind")) != BinaryType::PrimitiveArray) {
            in_.Fail("unsupported array element kind");
        }
        const std::uint8_t code = in_.U8("array element type");
        const std::optional<NrbfPrimitive> p = nrbf::PrimitiveFromCode(code);
        if (!p) in_.Fail("unsupported array element type " + std::to_string(code));
        object.elementType = *p;
        std::int32_t filled = 0;
        while (filled < object.length) {
            const auto type = static_cast<RecordType>(in_.U8("array element"));
            std::int32_t nulls = 0;
            switch (type) {
                case RecordType::MemberReference:
                    object.entries.emplace_back(filled, in_.Id("reference"));
                    ++filled;
                    // A reference fills exactly one position, so it skips the null-run check
                    // below.
                    continue;
                case RecordType::ObjectNull:
                    nulls = 1;
                    break;
                case RecordType::ObjectNullMultiple256:
                    nulls = in_.U8("null count");
                    break;
                case RecordType::ObjectNullMultiple:
                    nulls = in_.I32("null count");
                    break;
                default:
                    in_.Fail("unexpected record type " + std::to_string(static_cast<int>(type)) +
                             " in an array");
            }
            // Refusing zero makes every round advance. Comparing with the room left avoids
            // overflow in the sum: with length 10 and 4 filled, a run of 1 to 6 is accepted. This
            // also covers negative counts from I32.
            if (nulls < 1 || nulls > object.length - filled)
                in_.Fail("bad null count " + std::to_string(nulls));
            filled += nulls;
        }
        Define(id, std::move(object));
    }

    // ---- second pass: the value tree from the root ----

    [[noreturn]] static void Fail(const std::string& what) { throw NrbfError(what); }

    // Charges bytes of the tree being built.
    void Spend(std::size_t bytes) {
        // Compared before subtracting, as the unsigned budget would otherwise wrap. Callers charge
        // first and copy afterwards.
        if (bytes > budget_) Fail("the stream's references expand beyond its size");
        budget_ -= bytes;
    }

    // The returned reference stays valid during the second pass, since objects_ no longer grows.
    const Object& Lookup(std::int32_t id) const {
        const auto found =
            std::lower_bound(byId_.begin(), byId_.end(), id,
                             [](const auto& entry, std::int32_t key) { return entry.first < key; });
        if (found == byId_.end() || found->first != id)
            Fail("reference to object " + std::to_string(id) + " that the stream does not define");
        return objects_[found->second];
    }

    NrbfRecord Root() {
        const Object& root = Lookup(rootId_);
        const ClassObject* object = std::get_if<ClassObject>(&root);
        if (object == nullptr) Fail("the root object is not a class record");
        // Cannot miss: ClassRecord stores the metadata before defining its object, and ClassWithId
        // checks that the metadata exists.
        const ClassMeta& meta = metadata_.at(object->metadataId);
        // Rejects a list as root, and so guarantees that meta.libraryId is set for the lookup
        // below.
        if (meta.system) Fail("the root object is not a record class");
        NrbfRecord record(meta.name);
        record.libraryName = libraries_.at(meta.libraryId);
        record.members.reserve(meta.memberNames.size());
        for (std::size_t i = 0; i < meta.memberNames.size(); ++i) {
            const std::string& name = meta.memberNames[i];
            Spend(name.size());
            record.members.push_back(
                NrbfMember{name, meta.memberTypes[i], Value(meta.memberTypes[i], object->values[i], name)});
        }
        return record;
    }

    // Turns a slot into a tree value. Inline values need no check against `type`, because
    // MemberValues chose them by that same type; references are checked against it. `where` is the
    // member name, used in error messages.
    NrbfValue Value(const NrbfType& type, const Slot& slot, const std::string& where) {
        if (std::holds_alternative<std::monostate>(slot)) return std::monostate{};
        if (const bool* b = std::get_if<bool>(&slot)) return *b;
        if (const std::int32_t* i = std::get_if<std::int32_t>(&slot)) return *i;
        if (const float* f = std::get_if<float>(&slot)) return *f;
        const std::int32_t id = std::get<Ref>(slot).id;
        switch (type.kind) {
            case NrbfType::Kind::String: {
                const StringObject* s = std::get_if<StringObject>(&Lookup(id));
                if (s == nullptr) Fail(where + ": object " + std::to_string(id) + " is not a string");
                Spend(s->value.size());
                return s->value;
            }
            case NrbfType::Kind::PrimitiveArray:
                return Array(id, type.primitive, where);
            case NrbfType::Kind::JaggedArray: {
                const JaggedObject& j = Jagged(id, type.primitive, where);
                NrbfJaggedArray result;
                result.elementType = type.primitive;
                // Takes the full length, while a list takes only its size.
                result.items = Items(j, j.length, where);
                return result;
            }
            case NrbfType::Kind::List:
                return List(id, type.primitive, where);
            case NrbfType::Kind::Primitive:
                break;
        }
        Fail(where + ": a primitive member holds a reference");
    }

    NrbfArray Array(std::int32_t id, NrbfPrimitive element, const std::string& where) {
        const ArrayObject* a = std::get_if<ArrayObject>(&Lookup(id));
        if (a == nullptr || ElementType(a->values) != element) {
            Fail(where + ": object " + std::to_string(id) + " is not an array of the declared type");
        }
        // Charged on each visit, because each reference makes its own copy: 1,000 floats referred
        // to from ten entries cost 40,000 bytes. Booleans count as one byte each although
        // vector<bool> packs them.
        Spend(std::visit(
            [](const auto& v) {
                using T = typename std::decay_t<decltype(v)>::value_type;
                return v.size() * (std::is_same_v<T, bool> ? 1 : sizeof(T));
            },
            a->values));
        return a->values;
    }

    // Hands out the table's own object without copying, so nothing is charged here; Items charges
    // for what it copies.
    const JaggedObject& Jagged(std::int32_t id, NrbfPrimitive element, const std::string& where) const {
        const JaggedObject* j = std::get_if<JaggedObject>(&Lookup(id));
        if (j == nullptr || j->elementType != element) {
            Fail(where + ": object " + std::to_string(id) +
                 " is not an array of arrays of the declared type");
        }
        return *j;
    }

    // The first `count` entries of a jagged array; the nulls stay a count.
    NrbfEntries Items(const JaggedObject& j, std::int32_t count, const std::string& where) {
        NrbfEntries items;
        // The first entry at or past `count`. The distance from the start is the number of entries
        // to keep, which is charged before room is reserved for them.
        const auto within =
            std::lower_bound(j.entries.begin(), j.entries.end(), count,
                             [](const auto& entry, std::int32_t c) { return entry.first < c; });
        Spend(static_cast<std::size_t>(within - j.entries.begin()) * sizeof(NrbfEntries::Entry));
        items.ReservePresent(static_cast<std::size_t>(within - j.entries.begin()));
        // The first position not yet written. With count 6 and entries at 1 and 4, the loop adds
        // one null, an array, two nulls and an array, and the last call adds one null: six
        // positions in all.
        std::size_t next = 0;
        for (const auto& [index, ref] : j.entries) {
            // A non-null element past the list's size is an error, not silently dropped. Nulls
            // there are accepted, as they have no entry.
            if (index >= count) Fail(where + ": list entry beyond its size");
            const auto at = static_cast<std::size_t>(index);
            items.AppendNulls(at - next);
            items.push_back(Array(ref, j.elementType, where));
            next = at + 1;
        }
        // Every accepted index is below count, so next is at most count and the subtraction cannot
        // wrap.
        items.AppendNulls(static_cast<std::size_t>(count) - next);
        return items;
    }

    NrbfList List(std::int32_t id, NrbfPrimitive element, const std::string& where) {
        const ClassObject* c = std::get_if<ClassObject>(&Lookup(id));
        if (c == nullptr) Fail(where + ": object " + std::to_string(id) + " is not a list");
        const ClassMeta& meta = metadata_.at(c->metadataId);
        // listElement has a meaning only for system classes, so the flag is tested first.
        if (!meta.system || meta.listElement != element) {
            Fail(where + ": object " + std::to_string(id) + " is not a list of the declared type");
        }
        std::optional<Ref> items;
        std::int32_t size = 0;
        std::int32_t version = 0;
        for (std::size_t i = 0; i < meta.memberNames.size(); ++i) {
            const Slot& slot = c->values[i];
            if (meta.memberNames[i] == nrbf::kListItems) {
                // A null item array leaves `items` empty and is refused after the loop, even for a
                // list of size 0.
                if (const Ref* r = std::get_if<Ref>(&slot)) items = *r;
            } else if (meta.memberNames[i] == nrbf::kListSize) {
                size = std::get<std::int32_t>(slot);
            } else {
                // CheckListClass admits three member names only, so what remains here is the
                // version.
                version = std::get<std::int32_t>(slot);
            }
        }
        if (!items) Fail(where + ": list without an item array");
        const JaggedObject& j = Jagged(items->id, element, where);
        if (size < 0 || size > j.length) Fail(where + ": list size outside its item array");
        NrbfList list;
        list.elementType = element;
        // The capacity is the length of the item array, which may exceed the size: an array of 8
        // with size 5 gives capacity 8 and five items, nulls included.
        list.capacity = j.length;
        list.version = version;
        list.items = Items(j, size, where);
        return list;
    }
};

}  // namespace

// Each call has its own Reader, so nothing carries over between streams. Malformed input throws
// NrbfError, and no partly built record is returned.
NrbfRecord ReadNrbf(std::span<const std::uint8_t> bytes) {
    Reader reader(bytes);
    return reader.Read();
}

}  // namespace platform
