/*
 * Builds and reads the data tree. The kind decides which of the storage fields counts, and the
 * typed reads check it first, throwing LoadError on a mismatch. Find and Size are lenient instead,
 * answering null or 0 for other kinds, while Set and Push turn a null value into the container
 * they need.
 */
#include "platform/core/Value.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "platform/core/Errors.h"
#include "platform/core/Object.h"

namespace platform {

double ShortestDouble(float f) {
    if (!std::isfinite(f)) return static_cast<double>(f);
    char buffer[64] = {};
    // One byte is held back because to_chars writes no terminator and strtod needs one.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer) - 1, f);
    *result.ptr = '\0';
    // Widening 0.1f directly would give about 0.100000001490116; going through the text "0.1"
    // gives the double 0.1.
    return std::strtod(buffer, nullptr);
}

namespace {
[[noreturn]] void Expected(const char* what, Value::Kind got) {
    throw LoadError(std::string("expected ") + what + ", found " + Value::KindName(got));
}
}  // namespace

Value Value::MakeArray(std::vector<Value> items) {
    Value v;
    v.kind_ = Kind::Array;
    v.array_ = std::move(items);
    return v;
}

Value Value::MakeObject(Members members) {
    Value v;
    v.kind_ = Kind::Object;
    v.object_ = std::move(members);
    return v;
}

Value Value::MakeHandle(const Object* object) {
    Value v;
    // A null object yields a plain null value, on which AsHandle() throws rather than returning
    // null.
    if (object == nullptr) return v;
    v.kind_ = Kind::Handle;
    v.handle_ = object;
    v.handleToken_ = object->Token();
    return v;
}

bool Value::AsBool() const {
    if (kind_ != Kind::Bool) Expected("a boolean", kind_);
    return number_ != 0.0;
}

double Value::AsNumber() const {
    if (kind_ != Kind::Number) Expected("a number", kind_);
    return number_;
}

int Value::AsInt() const {
    const double n = AsNumber();
    // NaN fails the first test because it never equals itself, and infinities fail the range
    // tests. The range must be checked before the cast, which is undefined for a double that does
    // not fit an int.
    if (std::floor(n) != n || n < -2147483648.0 || n > 2147483647.0) {
        throw LoadError("expected an integer, found " + std::to_string(n));
    }
    return static_cast<int>(n);
}

const std::string& Value::AsString() const {
    if (kind_ != Kind::String) Expected("a string", kind_);
    return string_;
}

const std::vector<Value>& Value::AsArray() const {
    if (kind_ != Kind::Array) Expected("an array", kind_);
    return array_;
}

std::vector<Value>& Value::AsArray() {
    if (kind_ != Kind::Array) Expected("an array", kind_);
    return array_;
}

const Value::Members& Value::AsObject() const {
    if (kind_ != Kind::Object) Expected("an object", kind_);
    return object_;
}

Value::Members& Value::AsObject() {
    if (kind_ != Kind::Object) Expected("an object", kind_);
    return object_;
}

const Object* Value::AsHandle() const {
    if (kind_ != Kind::Handle) Expected("an object handle", kind_);
    const auto token = handleToken_.lock();
    // The raw pointer is handed out only while the token still exists and is marked alive.
    return token && token->alive ? handle_ : nullptr;
}

const Value* Value::Find(const std::string& key) const {
    if (kind_ != Kind::Object) return nullptr;
    for (const auto& [name, value] : object_) {
        if (name == key) return &value;
    }
    return nullptr;
}

Value& Value::Set(const std::string& key, Value v) {
    if (kind_ == Kind::Null) kind_ = Kind::Object;
    // A replaced member keeps its place in the order. AsObject() throws for kinds other than
    // object. The returned reference lasts until a later append makes the vector reallocate.
    for (auto& [name, value] : AsObject()) {
        if (name == key) {
            value = std::move(v);
            return value;
        }
    }
    object_.emplace_back(key, std::move(v));
    return object_.back().second;
}

void Value::Push(Value v) {
    if (kind_ == Kind::Null) kind_ = Kind::Array;
    AsArray().push_back(std::move(v));
}

std::size_t Value::Size() const {
    if (kind_ == Kind::Array) return array_.size();
    if (kind_ == Kind::Object) return object_.size();
    return 0;
}

const char* Value::KindName(Kind kind) {
    switch (kind) {
        case Kind::Null:
            return "null";
        case Kind::Bool:
            return "a boolean";
        case Kind::Number:
            return "a number";
        case Kind::String:
            return "a string";
        case Kind::Array:
            return "an array";
        case Kind::Object:
            return "an object";
        case Kind::Handle:
            return "an object handle";
    }
    return "?";
}

}  // namespace platform
