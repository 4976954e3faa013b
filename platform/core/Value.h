#pragma once
// A small data tree: what scene files, the reflection and the state dump exchange.
//
// Design decisions:
// - The engine's own type, so the JSON library stays inside platform/data and game headers never
//   see it. Objects keep their keys in file order (dumps read in the order fields are declared).
// - A Handle carries a live engine object through a copy (cloning an object remaps references
//   inside the copy); it is never written to a file.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace platform {

/// The double nearest to the shortest decimal text of f, so 0.1f dumps as 0.1.
double ShortestDouble(float f);

class Object;
struct LifeToken;

class Value {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object, Handle };
    using Members = std::vector<std::pair<std::string, Value>>;

    Value() = default;
    Value(std::nullptr_t) {}
    Value(bool b) : kind_(Kind::Bool), number_(b ? 1.0 : 0.0) {}
    Value(int n) : kind_(Kind::Number), number_(n) {}
    Value(std::int64_t n) : kind_(Kind::Number), number_(static_cast<double>(n)) {}
    Value(float n) : kind_(Kind::Number), number_(ShortestDouble(n)) {}
    Value(double n) : kind_(Kind::Number), number_(n) {}
    Value(const char* s) : kind_(Kind::String), string_(s) {}
    Value(std::string s) : kind_(Kind::String), string_(std::move(s)) {}

    static Value MakeArray(std::vector<Value> items = {});
    static Value MakeObject(Members members = {});
    static Value MakeHandle(const Object* object);

    Kind kind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }
    bool IsHandle() const { return kind_ == Kind::Handle; }

    // Typed reads throw LoadError naming what was expected.
    bool AsBool() const;
    double AsNumber() const;
    float AsFloat() const { return static_cast<float>(AsNumber()); }
    /// Integer value; a number with a fraction is an error.
    int AsInt() const;
    const std::string& AsString() const;
    const std::vector<Value>& AsArray() const;
    std::vector<Value>& AsArray();
    const Members& AsObject() const;
    Members& AsObject();
    /// The live object of a handle, or null once it is gone.
    const Object* AsHandle() const;

    /// Member of an object, or null when absent (or when this is not an object).
    const Value* Find(const std::string& key) const;
    bool Has(const std::string& key) const { return Find(key) != nullptr; }
    /// Sets or replaces a member (this becomes an object if it was null).
    Value& Set(const std::string& key, Value v);
    /// Appends to an array (this becomes an array if it was null).
    void Push(Value v);
    std::size_t Size() const;

    static const char* KindName(Kind kind);

private:
    Kind kind_ = Kind::Null;
    double number_ = 0.0;
    std::string string_;
    std::vector<Value> array_;
    Members object_;
    const Object* handle_ = nullptr;
    std::weak_ptr<LifeToken> handleToken_;
};

}  // namespace platform
