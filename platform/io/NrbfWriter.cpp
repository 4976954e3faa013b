#include <bit>
#include <deque>
#include <limits>
#include <map>

#include "platform/io/Nrbf.h"
#include "platform/io/NrbfWire.h"

namespace platform {
namespace {

using nrbf::BinaryType;
using nrbf::RecordType;

// The header and the root class record must both carry this id, since the header tells a reader
// which object is the root.
constexpr std::int32_t kRootId = 1;

std::int32_t CheckedLength(std::size_t n, const std::string& what) {
    if (n > static_cast<std::size_t>(kNrbfMaxArrayLength)) throw NrbfError(what + " is too long to store");
    return static_cast<std::int32_t>(n);
}

// An object written after the record that refers to it; the pointers look into the record being
// written, which outlives the writer.
struct PendingArray {
    const NrbfArray* array = nullptr;
};
struct PendingJagged {
    NrbfPrimitive elementType = NrbfPrimitive::Bool;
    const NrbfEntries* items = nullptr;
    std::int32_t length = 0;  // a list's item array is as long as its capacity
};
struct PendingList {
    const NrbfList* list = nullptr;
};
using Pending = std::variant<PendingArray, PendingJagged, PendingList>;

class Writer {
public:
    std::vector<std::uint8_t> Write(const NrbfRecord& record) {
        // Has to come first: the std::get calls further down rely on every value matching its
        // declared type.
        Validate(record);
        out_.clear();
        // Header: root object 1, header id -1, format version 1.0.
        Record(RecordType::SerializedStreamHeader);
        I32(kRootId);
        I32(-1);
        I32(1);
        I32(0);

        // The root holds 1 and the library takes 2, so the first string, array or list gets 3.
        nextId_ = kRootId + 1;
        const std::int32_t libraryId = NewId();
        Record(RecordType::BinaryLibrary);
        I32(libraryId);
        String(record.libraryName);

        Record(RecordType::ClassWithMembersAndTypes);
        I32(kRootId);
        String(record.className);
        I32(CheckedLength(record.members.size(), "member list"));
        // Names, type bytes, extra type info and values are four separate passes over the members.
        // Only position links them, so each pass must keep the same order.
        for (const NrbfMember& m : record.members) String(m.name);
        for (const NrbfMember& m : record.members) U8(static_cast<std::uint8_t>(WireType(m.type)));
        for (const NrbfMember& m : record.members) AdditionalInfo(m.type);
        I32(libraryId);
        for (const NrbfMember& m : record.members) MemberValue(m.type, m.value);

        while (!queue_.empty()) {
            // Copied before the pop, which destroys the queue's front element. The visit may push
            // new entries, so the loop tests the queue afresh each time.
            const Queued next = queue_.front();
            queue_.pop_front();
            std::visit([this, &next](const auto& p) { WritePending(next.id, p); }, next.what);
        }
        Record(RecordType::MessageEnd);
        // A data member is not moved implicitly on return, so without std::move the whole buffer
        // would be copied.
        return std::move(out_);
    }

private:
    std::vector<std::uint8_t> out_;
    std::int32_t nextId_ = kRootId + 1;
    std::map<NrbfPrimitive, std::int32_t> listMetadata_;  // element type -> id of its class metadata

    // Objects are numbered when first referred to and written in that order.
    struct Queued {
        std::int32_t id = 0;
        Pending what;
    };
    std::deque<Queued> queue_;

    void U8(std::uint8_t v) { out_.push_back(v); }
    void Record(RecordType t) { U8(static_cast<std::uint8_t>(t)); }
    // Shifting writes the low byte first whatever the host's byte order: 1 becomes 01 00 00 00.
    void U32(std::uint32_t v) {
        for (int shift = 0; shift < 32; shift += 8) U8(static_cast<std::uint8_t>((v >> shift) & 0xFFu));
    }
    void I32(std::int32_t v) { U32(static_cast<std::uint32_t>(v)); }
    // Keeps the exact bit pattern, NaN payloads included; 1.0f is 0x3F800000 and goes out as 00 00
    // 80 3F.
    void F32(float v) { U32(std::bit_cast<std::uint32_t>(v)); }

    // A length-prefixed UTF-8 string: the byte count in 7-bit groups, low group first.
    void String(std::string_view s) {
        std::uint32_t n = static_cast<std::uint32_t>(CheckedLength(s.size(), "string"));
        // The high bit says that another group follows. Length 300 gives AC 02: the low seven bits
        // are 0x2C plus the flag, then 2 remains. The do loop lets an empty string still write its
        // single 00.
        do {
            std::uint8_t group = static_cast<std::uint8_t>(n & 0x7Fu);
            n >>= 7;
            if (n != 0) group = static_cast<std::uint8_t>(group | 0x80u);
            U8(group);
        } while (n != 0);
        out_.insert(out_.end(), s.begin(), s.end());
    }

    // Jagged arrays and lists share SystemClass, and only the type name written by AdditionalInfo
    // tells them apart.
    static BinaryType WireType(const NrbfType& t) {
        switch (t.kind) {
            case NrbfType::Kind::Primitive:
                return BinaryType::Primitive;
            case NrbfType::Kind::String:
                return BinaryType::String;
            case NrbfType::Kind::PrimitiveArray:
                return BinaryType::PrimitiveArray;
            case NrbfType::Kind::JaggedArray:
            case NrbfType::Kind::List:
                return BinaryType::SystemClass;
        }
        return BinaryType::Primitive;
    }

    // Must stay in step with WireType, because a reader uses the type byte to decide how much to
    // read here. One wrong entry shifts everything after it.
    void AdditionalInfo(const NrbfType& t) {
        switch (t.kind) {
            case NrbfType::Kind::Primitive:
            case NrbfType::Kind::PrimitiveArray:
                U8(static_cast<std::uint8_t>(t.primitive));
                break;
            case NrbfType::Kind::String:
                break;
            case NrbfType::Kind::JaggedArray:
                String(nrbf::JaggedName(t.primitive));
                break;
            case NrbfType::Kind::List:
                String(nrbf::ListName(t.primitive));
                break;
        }
    }

    std::int32_t NewId() {
        // Stops one short of the int32 limit so that the increment cannot overflow.
        if (nextId_ == std::numeric_limits<std::int32_t>::max()) throw NrbfError("too many objects to store");
        return nextId_++;
    }

    // The id is fixed now and the object written later, so a reference can precede its target. The
    // queued pointers need the record to stay unchanged until Write ends.
    std::int32_t Enqueue(Pending p) {
        const std::int32_t id = NewId();
        queue_.push_back(Queued{id, p});
        return id;
    }

    void Reference(std::int32_t id) {
        Record(RecordType::MemberReference);
        I32(id);
    }

    void MemberValue(const NrbfType& type, const NrbfValue& value) {
        // Validate has excluded null primitives, so this null record stands only for strings,
        // arrays and lists.
        if (std::holds_alternative<std::monostate>(value)) {
            Record(RecordType::ObjectNull);
            return;
        }
        switch (type.kind) {
            case NrbfType::Kind::Primitive:
                // A primitive is written as bare bytes with no record byte, its type being known
                // from the class record. At most one of these three tests matches.
                if (const bool* b = std::get_if<bool>(&value)) U8(*b ? 1 : 0);
                if (const std::int32_t* i = std::get_if<std::int32_t>(&value)) I32(*i);
                if (const float* f = std::get_if<float>(&value)) F32(*f);
                break;
            case NrbfType::Kind::String:
                // Strings go inline, under an id of their own.
                Record(RecordType::BinaryObjectString);
                I32(NewId());
                String(std::get<std::string>(value));
                break;
            case NrbfType::Kind::PrimitiveArray:
                Reference(Enqueue(PendingArray{&std::get<NrbfArray>(value)}));
                break;
            case NrbfType::Kind::JaggedArray: {
                const NrbfJaggedArray& j = std::get<NrbfJaggedArray>(value);
                Reference(Enqueue(
                    PendingJagged{j.elementType, &j.items, CheckedLength(j.items.size(), "jagged array")}));
                break;
            }
            case NrbfType::Kind::List:
                Reference(Enqueue(PendingList{&std::get<NrbfList>(value)}));
                break;
        }
    }

    // The length comes before the element code, and the elements follow without any tags of their
    // own.
    void WritePending(std::int32_t id, const PendingArray& p) {
        const NrbfArray& array = *p.array;
        Record(RecordType::ArraySinglePrimitive);
        I32(id);
        std::visit(
            [this](const auto& values) {
                I32(CheckedLength(values.size(), "array"));
                using T = typename std::decay_t<decltype(values)>::value_type;
                // The element code is taken from the vector actually held. A bool takes a full
                // byte on the wire although vector<bool> packs its bits.
                if constexpr (std::is_same_v<T, bool>) {
                    U8(static_cast<std::uint8_t>(NrbfPrimitive::Bool));
                    for (bool v : values) U8(v ? 1 : 0);
                } else if constexpr (std::is_same_v<T, std::int32_t>) {
                    U8(static_cast<std::uint8_t>(NrbfPrimitive::Int32));
                    for (std::int32_t v : values) I32(v);
                } else {
                    U8(static_cast<std::uint8_t>(NrbfPrimitive::Float));
                    for (float v : values) F32(v);
                }
            },
            array);
    }

    // Consecutive nulls fold into one record, as .NET writes them.
    void Nulls(std::int32_t count) {
        if (count == 1) {
            Record(RecordType::ObjectNull);
        } else if (count < 256) {
            Record(RecordType::ObjectNullMultiple256);
            U8(static_cast<std::uint8_t>(count));
        } else {
            Record(RecordType::ObjectNullMultiple);
            I32(count);
        }
    }

    void WritePending(std::int32_t id, const PendingJagged& p) {
        Record(RecordType::BinaryArray);
        I32(id);
        U8(static_cast<std::uint8_t>(nrbf::BinaryArrayType::Jagged));
        I32(1);  // rank
        I32(p.length);
        U8(static_cast<std::uint8_t>(BinaryType::PrimitiveArray));
        U8(static_cast<std::uint8_t>(p.elementType));
        // Work follows the entries held, not the length: a long null run is one record.
        std::size_t next = 0;
        for (const NrbfEntries::Entry& entry : p.items->Present()) {
            if (entry.first > next) Nulls(static_cast<std::int32_t>(entry.first - next));
            Reference(Enqueue(PendingArray{&entry.second}));
            next = entry.first + 1;
        }
        const auto length = static_cast<std::size_t>(p.length);
        if (length > next) Nulls(static_cast<std::int32_t>(length - next));
    }

    // The first list of an element type writes its full class layout, and later ones only point to
    // that list's id. With two int32 lists numbered 3 and 4, the second starts with ClassWithId,
    // 4, 3. Queue order guarantees that the layout comes first.
    void WritePending(std::int32_t id, const PendingList& p) {
        const NrbfList& list = *p.list;
        const auto known = listMetadata_.find(list.elementType);
        if (known != listMetadata_.end()) {
            Record(RecordType::ClassWithId);
            I32(id);
            I32(known->second);
        } else {
            listMetadata_.emplace(list.elementType, id);
            Record(RecordType::SystemClassWithMembersAndTypes);
            I32(id);
            String(nrbf::ListName(list.elementType));
            I32(3);
            String(nrbf::kListItems);
            String(nrbf::kListSize);
            String(nrbf::kListVersion);
            U8(static_cast<std::uint8_t>(BinaryType::SystemClass));
            U8(static_cast<std::uint8_t>(BinaryType::Primitive));
            U8(static_cast<std::uint8_t>(BinaryType::Primitive));
            String(nrbf::JaggedName(list.elementType));
            U8(static_cast<std::uint8_t>(NrbfPrimitive::Int32));
            U8(static_cast<std::uint8_t>(NrbfPrimitive::Int32));
        }
        // The values follow the order of the names above: items, size, version. The item array is
        // as long as the capacity, while the size counts the entries in use.
        Reference(Enqueue(PendingJagged{list.elementType, &list.items, list.capacity}));
        I32(CheckedLength(list.items.size(), "list"));
        I32(list.version);
    }

    // The reader's own limits: what it would refuse is not written.
    static void CheckText(std::string_view s, const std::string& what) {
        if (s.size() > kNrbfMaxStringBytes) {
            throw NrbfError(what + " is " + std::to_string(s.size()) + " bytes long, over the limit of " +
                            std::to_string(kNrbfMaxStringBytes));
        }
        if (!nrbf::IsValidUtf8(s)) throw NrbfError(what + " is not valid UTF-8");
    }

    static void CheckArrays(const NrbfEntries& items, NrbfPrimitive elementType, const std::string& what) {
        (void)CheckedLength(items.size(), what);
        for (const NrbfEntries::Entry& item : items.Present()) {
            if (ElementType(item.second) != elementType) {
                throw NrbfError(what + " holds an array of another element type");
            }
        }
    }

    static void Validate(const NrbfRecord& record) {
        if (record.className.empty()) throw NrbfError("a record needs a class name");
        if (record.libraryName.empty()) throw NrbfError("a record needs a library name");
        CheckText(record.className, "class name");
        CheckText(record.libraryName, "library name");
        if (record.members.size() > kNrbfMaxMembers) {
            throw NrbfError(record.className + " has " + std::to_string(record.members.size()) +
                            " members, over the limit of " + std::to_string(kNrbfMaxMembers));
        }
        for (std::size_t i = 0; i < record.members.size(); ++i) {
            const NrbfMember& m = record.members[i];
            const std::string what = record.className + "." + m.name;
            CheckText(m.name, "member name " + what);
            for (std::size_t k = 0; k < i; ++k) {
                if (record.members[k].name == m.name) throw NrbfError("member " + what + " appears twice");
            }
            if (std::holds_alternative<std::monostate>(m.value)) {
                if (m.type.kind == NrbfType::Kind::Primitive)
                    throw NrbfError(what + " is a primitive and cannot be null");
                continue;
            }
            if (TypeOf(m.value) != m.type)
                throw NrbfError(what + " holds a value of another type than it declares");
            if (const std::string* s = std::get_if<std::string>(&m.value)) CheckText(*s, what);
            if (const NrbfJaggedArray* j = std::get_if<NrbfJaggedArray>(&m.value)) {
                CheckArrays(j->items, j->elementType, what);
            }
            if (const NrbfList* l = std::get_if<NrbfList>(&m.value)) {
                CheckArrays(l->items, l->elementType, what);
                if (l->capacity < 0 || static_cast<std::size_t>(l->capacity) < l->items.size()) {
                    throw NrbfError(what + " has a capacity below its count");
                }
                if (l->capacity > kNrbfMaxArrayLength) throw NrbfError(what + " has too large a capacity");
            }
        }
    }
};

}  // namespace

// Each call gets a new Writer, because the list layouts it remembers are ids that mean something
// only within one stream.
std::vector<std::uint8_t> WriteNrbf(const NrbfRecord& record) {
    Writer writer;
    return writer.Write(record);
}

}  // namespace platform
