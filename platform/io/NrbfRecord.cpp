#include "platform/io/Nrbf.h"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace platform {
namespace {

const char* KindName(NrbfType::Kind kind) {
    switch (kind) {
        case NrbfType::Kind::Primitive:
            return "primitive";
        case NrbfType::Kind::String:
            return "string";
        case NrbfType::Kind::PrimitiveArray:
            return "array";
        case NrbfType::Kind::JaggedArray:
            return "jagged array";
        case NrbfType::Kind::List:
            return "list";
    }
    return "unknown";
}

const char* PrimitiveName(NrbfPrimitive p) {
    switch (p) {
        case NrbfPrimitive::Bool:
            return "bool";
        case NrbfPrimitive::Int32:
            return "int32";
        case NrbfPrimitive::Float:
            return "float";
    }
    return "unknown";
}

// A string type is handled first because its primitive field carries no meaning; other kinds read
// like "jagged array of float".
std::string Describe(const NrbfType& type) {
    if (type.kind == NrbfType::Kind::String) return "string";
    return std::string(KindName(type.kind)) + " of " + PrimitiveName(type.primitive);
}

}  // namespace

// Depends on the order of alternatives in NrbfArray: 0 is the bool vector, 1 the int32 vector, and
// anything else counts as float. A new alternative without a case here would be reported as Float.
NrbfPrimitive ElementType(const NrbfArray& array) {
    switch (array.index()) {
        case 0:
            return NrbfPrimitive::Bool;
        case 1:
            return NrbfPrimitive::Int32;
        default:
            return NrbfPrimitive::Float;
    }
}

NrbfEntries::NrbfEntries(std::initializer_list<std::optional<NrbfArray>> entries) {
    for (const std::optional<NrbfArray>& entry : entries) push_back(entry);
}

const NrbfArray* NrbfEntries::operator[](std::size_t i) const {
    const auto found = std::lower_bound(present_.begin(), present_.end(), i,
                                        [](const Entry& e, std::size_t index) { return e.first < index; });
    if (found == present_.end() || found->first != i) return nullptr;
    return &found->second;
}

void NrbfEntries::push_back(std::optional<NrbfArray> entry) {
    if (entry) present_.emplace_back(size_, std::move(*entry));
    ++size_;
}

void NrbfEntries::AppendNulls(std::size_t count) {
    size_ += count;
}

void NrbfEntries::Set(std::size_t i, std::optional<NrbfArray> entry) {
    if (i >= size_) throw std::out_of_range("NrbfEntries::Set beyond the entries");
    const auto found = std::lower_bound(present_.begin(), present_.end(), i,
                                        [](const Entry& e, std::size_t index) { return e.first < index; });
    const bool there = found != present_.end() && found->first == i;
    if (entry) {
        if (there) {
            found->second = std::move(*entry);
        } else {
            present_.emplace(found, i, std::move(*entry));
        }
    } else if (there) {
        present_.erase(found);
    }
}

NrbfList NrbfList::Built(NrbfPrimitive elementType, std::vector<NrbfArray> entries) {
    NrbfList list;
    list.elementType = elementType;
    const std::size_t count = entries.size();
    if (count > static_cast<std::size_t>(kNrbfMaxArrayLength)) throw NrbfError("list too long to store");
    std::size_t capacity = 0;
    if (count > 0) {
        capacity = 4;
        while (capacity < count) {
            capacity = capacity * 2;
        }
        // .NET caps growth at the largest array length.
        if (capacity > static_cast<std::size_t>(kNrbfMaxArrayLength)) {
            capacity = static_cast<std::size_t>(kNrbfMaxArrayLength);
        }
    }
    for (NrbfArray& entry : entries) {
        list.items.push_back(std::move(entry));
    }
    list.capacity = static_cast<std::int32_t>(capacity);
    list.version = static_cast<std::int32_t>(count);
    return list;
}

// The case numbers are positions in the NrbfValue variant, so reordering its alternatives breaks
// this mapping. Index 0 is null and throws.
NrbfType TypeOf(const NrbfValue& value) {
    switch (value.index()) {
        case 1:
            return NrbfType::Of(NrbfPrimitive::Bool);
        case 2:
            return NrbfType::Of(NrbfPrimitive::Int32);
        case 3:
            return NrbfType::Of(NrbfPrimitive::Float);
        case 4:
            return NrbfType::String();
        case 5:
            return NrbfType::ArrayOf(ElementType(std::get<NrbfArray>(value)));
        case 6:
            return NrbfType::JaggedOf(std::get<NrbfJaggedArray>(value).elementType);
        case 7:
            return NrbfType::ListOf(std::get<NrbfList>(value).elementType);
        default:
            throw NrbfError("a null value has no type of its own");
    }
}

NrbfRecord& NrbfRecord::Add(std::string name, NrbfValue value) {
    // Taken in its own statement because the next line moves value away, and argument evaluation
    // order is not fixed. A null value throws here and needs the overload with an explicit type.
    const NrbfType type = TypeOf(value);
    return Add(std::move(name), type, std::move(value));
}

// Neither duplicate names nor a mismatch of type and value is caught here; the writer's Validate
// rejects both.
NrbfRecord& NrbfRecord::Add(std::string name, NrbfType type, NrbfValue value) {
    members.push_back(NrbfMember{std::move(name), type, std::move(value)});
    return *this;
}

bool NrbfRecord::Has(std::string_view name) const {
    for (const NrbfMember& m : members) {
        if (m.name == name) return true;
    }
    return false;
}

const NrbfMember& NrbfRecord::Member(std::string_view name) const {
    for (const NrbfMember& m : members) {
        if (m.name == name) return m;
    }
    throw NrbfError(className + " has no member '" + std::string(name) + "'");
}

namespace {

const NrbfMember& Typed(const NrbfRecord& r, std::string_view name, NrbfType expected) {
    const NrbfMember& m = r.Member(name);
    if (m.type != expected) {
        throw NrbfError(r.className + "." + m.name + " is a " + Describe(m.type) + ", expected a " +
                        Describe(expected));
    }
    return m;
}

template <typename T>
const T& NonNull(const NrbfRecord& r, const NrbfMember& m) {
    // The declared type has already matched, but type and value are set independently, so the
    // value is tested too. Null and a wrong alternative get separate messages.
    const T* value = std::get_if<T>(&m.value);
    if (value != nullptr) return *value;
    if (std::holds_alternative<std::monostate>(m.value))
        throw NrbfError(r.className + "." + m.name + " is null");
    throw NrbfError(r.className + "." + m.name + " holds a value of another type than it declares");
}

template <typename T>
const std::vector<T>& ArrayMember(const NrbfRecord& r, std::string_view name, NrbfPrimitive p) {
    const NrbfMember& m = Typed(r, name, NrbfType::ArrayOf(p));
    const NrbfArray& array = NonNull<NrbfArray>(r, m);
    // NrbfArray is a single alternative of NrbfValue, so NonNull accepts a float vector in a
    // member declared as an int32 array; this check catches it.
    const std::vector<T>* values = std::get_if<std::vector<T>>(&array);
    if (values == nullptr) throw NrbfError(r.className + "." + m.name + " holds another element type");
    return *values;
}

}  // namespace

std::int32_t NrbfRecord::Int32(std::string_view name) const {
    return NonNull<std::int32_t>(*this, Typed(*this, name, NrbfType::Of(NrbfPrimitive::Int32)));
}

float NrbfRecord::Float(std::string_view name) const {
    return NonNull<float>(*this, Typed(*this, name, NrbfType::Of(NrbfPrimitive::Float)));
}

bool NrbfRecord::Bool(std::string_view name) const {
    return NonNull<bool>(*this, Typed(*this, name, NrbfType::Of(NrbfPrimitive::Bool)));
}

std::string NrbfRecord::String(std::string_view name) const {
    const NrbfMember& m = Typed(*this, name, NrbfType::String());
    // Unlike the other getters, a null string reads as an empty one, so callers cannot tell the
    // two apart. A missing or differently typed member still throws.
    if (std::holds_alternative<std::monostate>(m.value)) return {};
    return NonNull<std::string>(*this, m);
}

const std::vector<bool>& NrbfRecord::BoolArray(std::string_view name) const {
    return ArrayMember<bool>(*this, name, NrbfPrimitive::Bool);
}

const std::vector<std::int32_t>& NrbfRecord::Int32Array(std::string_view name) const {
    return ArrayMember<std::int32_t>(*this, name, NrbfPrimitive::Int32);
}

const std::vector<float>& NrbfRecord::FloatArray(std::string_view name) const {
    return ArrayMember<float>(*this, name, NrbfPrimitive::Float);
}

const NrbfJaggedArray& NrbfRecord::JaggedArray(std::string_view name, NrbfPrimitive elementType) const {
    return NonNull<NrbfJaggedArray>(*this, Typed(*this, name, NrbfType::JaggedOf(elementType)));
}

const NrbfList& NrbfRecord::List(std::string_view name, NrbfPrimitive elementType) const {
    return NonNull<NrbfList>(*this, Typed(*this, name, NrbfType::ListOf(elementType)));
}

}  // namespace platform
