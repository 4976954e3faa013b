#pragma once
// Component types, their stored fields and their methods callable by name.
//
// Design decisions:
// - Each component type lists its stored fields once, in a static Reflect(Fields<T>&). The one list
//   serves scene loading, copies of objects, the state dump and the invoke-by-name table.
// - Field values travel as platform::Value through a FieldCodec per C++ type; modules add codecs
//   for their own types (assets, curves) by specialising FieldCodec.
// - Types register themselves by name with CARCOMBAT_COMPONENT(Type) in their source file; a type
//   used only in code (tests) registers itself the first time it is added to an object.
// - A field marked secret (a password, the text of a masked input field) is written masked by
//   the state dump, which is a file on the player's device; copies of objects carry the value.
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/Errors.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/core/Value.h"

namespace platform {

class Component;
class GameObject;
class Collider;
struct Collision;

/// A named resource shared by reference: templates, clips, sprites, materials, meshes.
class Asset {
public:
    virtual ~Asset() = default;
    /// Drops what this asset holds that may refer back to it (a template's prototype can hold a
    /// reference to its own template), so that cycles end when the library lets go of its assets.
    virtual void Release() {}
    std::string name;
};

/// Services a codec needs while reading values: references, assets and copies.
class LoadContext {
public:
    virtual ~LoadContext() = default;
    /// Resolves {"ref": path} now or once the whole scene or template is built; null for a null spec.
    virtual void ResolveObject(const Value& spec, std::function<void(GameObject*)> assign) = 0;
    /// Loads (or takes from the cache) the asset of this kind named by spec.
    virtual std::shared_ptr<Asset> LoadAsset(const std::string& kind, const Value& spec);
    /// While copying an object: the copy's counterpart of an original, or the original itself.
    virtual Object* Remap(const Object* original) { return const_cast<Object*>(original); }
    /// Where the value comes from, for error messages ("scene.json: /A/B: Spawn.enemies").
    std::string where;
};

/// How references are written by a dump: as paths for files, as handles for copies.
struct DumpContext {
    bool forCopy = false;
};

template <class V, class Enable = void>
struct FieldCodec;  // specialised per value type

template <class V>
concept Codable = requires(V& v, const V& cv, const Value& value, LoadContext& ctx, const DumpContext& dc) {
    FieldCodec<V>::Load(v, value, ctx);
    { FieldCodec<V>::Dump(cv, dc) } -> std::same_as<Value>;
};

struct FieldInfo {
    std::string name;
    std::function<void(void* owner, const Value&, LoadContext&)> load;  // null for dump-only properties
    std::function<Value(const void* owner, const DumpContext&)> dump;
    /// Null for an ordinary field; for a secret, whether the owner's value is secret now.
    std::function<bool(const void* owner)> secret;
};

/// What a state dump writes for a secret that is not empty.
inline constexpr const char* kSecretMask = "********";

struct MethodInfo {
    std::string name;
    bool isRoutine = false;
    std::function<void(Component&, const Value* arg)> call;
    std::function<Routine(Component&, const Value* arg)> routine;
};

/// The field and method list of one class (a component or a plain struct stored in one).
template <class T>
class Fields {
public:
    template <class C, class M>
    requires std::is_base_of_v<C, T> Fields& field(const char* name, M C::*member) {
        static_assert(Codable<M>, "no FieldCodec for this field type");
        FieldInfo info;
        info.name = name;
        info.load = [member](void* owner, const Value& v, LoadContext& ctx) {
            FieldCodec<M>::Load(static_cast<T*>(owner)->*member, v, ctx);
        };
        info.dump = [member](const void* owner, const DumpContext& dc) {
            return FieldCodec<M>::Dump(static_cast<const T*>(owner)->*member, dc);
        };
        fields_.push_back(std::move(info));
        return *this;
    }
    /// A value shown in dumps only (velocity of a body, say); never loaded.
    template <class F>
    Fields& property(const char* name, F getter) {
        FieldInfo info;
        info.name = name;
        info.dump = [getter](const void* owner, const DumpContext& dc) {
            using R = std::remove_cvref_t<decltype(getter(*static_cast<const T*>(owner)))>;
            return FieldCodec<R>::Dump(getter(*static_cast<const T*>(owner)), dc);
        };
        fields_.push_back(std::move(info));
        return *this;
    }
    /// Marks the field listed last as a secret: state dumps write it masked.
    Fields& secret() {
        fields_.back().secret = [](const void*) { return true; };
        return *this;
    }
    /// Marks the field listed last as a secret while `when(owner)` holds.
    template <class P>
    Fields& secretWhile(P when) {
        fields_.back().secret = [when](const void* owner) { return when(*static_cast<const T*>(owner)); };
        return *this;
    }
    /// A method callable by name (repeated calls, button actions, animation events).
    template <class C>
    requires std::is_base_of_v<C, T> Fields& method(const char* name, void (C::*fn)()) {
        methods_.push_back(
            {name, false, [fn](Component& c, const Value*) { (static_cast<T&>(c).*fn)(); }, {}});
        return *this;
    }
    template <class C, class A>
    requires std::is_base_of_v<C, T> Fields& method(const char* name, void (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        methods_.push_back(
            {name,
             false,
             [fn](Component& c, const Value* arg) { (static_cast<T&>(c).*fn)(ArgOf<Arg>(arg)); },
             {}});
        return *this;
    }
    /// A routine startable by name.
    template <class C>
    requires std::is_base_of_v<C, T> Fields& method(const char* name, Routine (C::*fn)()) {
        methods_.push_back(
            {name, true, {}, [fn](Component& c, const Value*) { return (static_cast<T&>(c).*fn)(); }});
        return *this;
    }
    template <class C, class A>
    requires std::is_base_of_v<C, T> Fields& method(const char* name, Routine (C::*fn)(A)) {
        using Arg = std::remove_cvref_t<A>;
        methods_.push_back({name, true, {}, [fn](Component& c, const Value* arg) {
                                return (static_cast<T&>(c).*fn)(ArgOf<Arg>(arg));
                            }});
        return *this;
    }

    std::vector<FieldInfo>& fields() { return fields_; }
    std::vector<MethodInfo>& methods() { return methods_; }

private:
    template <class Arg>
    static Arg ArgOf(const Value* arg);

    std::vector<FieldInfo> fields_;
    std::vector<MethodInfo> methods_;
};

template <class T>
concept Reflected = requires(Fields<T>& f) {
    T::Reflect(f);
};

/// Everything the engine knows of a component type.
struct TypeInfo {
    std::string name;
    std::type_index type = typeid(void);
    std::function<std::unique_ptr<Component>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    // Whether the type (or a base below Component) has its own Update, LateUpdate, FixedUpdate:
    // the world loop calls only those. True when it cannot tell.
    bool hasUpdate = true;
    bool hasLateUpdate = true;
    bool hasFixedUpdate = true;
    // The same for the contact callbacks (any of enter, stay, exit): contacts are delivered only
    // to those.
    bool hasCollisionEvents = true;
    bool hasTriggerEvents = true;

    const FieldInfo* FindField(const std::string& field) const;
    const MethodInfo* FindMethod(const std::string& method) const;
};

class TypeRegistry {
public:
    static TypeRegistry& Instance();
    /// The registered type of this name, or null.
    const TypeInfo* Find(const std::string& name) const;
    const TypeInfo* Find(std::type_index type) const;
    const TypeInfo& Add(TypeInfo info);
    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::unique_ptr<TypeInfo>> byName_;
    std::map<std::type_index, TypeInfo*> byType_;
};

std::string DemangledName(const std::type_info& type);
std::string DemangledName(const char* mangled);

namespace detail {
/// False when T's callback of that name is Component's own empty one.
#define CARCOMBAT_OWN_CALLBACK(Callback, ...)                                                 \
    template <class T>                                                                        \
    constexpr bool Own##Callback() {                                                          \
        if constexpr (requires { &T::Callback; }) {                                           \
            return !std::is_same_v<decltype(&T::Callback), void (Component::*)(__VA_ARGS__)>; \
        } else {                                                                              \
            return true;                                                                      \
        }                                                                                     \
    }
CARCOMBAT_OWN_CALLBACK(Update)
CARCOMBAT_OWN_CALLBACK(LateUpdate)
CARCOMBAT_OWN_CALLBACK(FixedUpdate)
CARCOMBAT_OWN_CALLBACK(OnCollisionEnter, const Collision&)
CARCOMBAT_OWN_CALLBACK(OnCollisionStay, const Collision&)
CARCOMBAT_OWN_CALLBACK(OnCollisionExit, const Collision&)
CARCOMBAT_OWN_CALLBACK(OnTriggerEnter, Collider&)
CARCOMBAT_OWN_CALLBACK(OnTriggerStay, Collider&)
CARCOMBAT_OWN_CALLBACK(OnTriggerExit, Collider&)
#undef CARCOMBAT_OWN_CALLBACK
}  // namespace detail

template <class T>
const TypeInfo& TypeOf(const char* name = nullptr) {
    static const TypeInfo* cached = nullptr;
    if (cached != nullptr) return *cached;
    TypeRegistry& registry = TypeRegistry::Instance();
    if (const TypeInfo* found = registry.Find(std::type_index(typeid(T)))) return *(cached = found);
    TypeInfo info;
    info.name = name != nullptr ? name : DemangledName(typeid(T));
    info.type = typeid(T);
    if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
        info.create = [] { return std::unique_ptr<Component>(new T()); };
    }
    if constexpr (std::is_base_of_v<Component, T>) {
        info.hasUpdate = detail::OwnUpdate<T>();
        info.hasLateUpdate = detail::OwnLateUpdate<T>();
        info.hasFixedUpdate = detail::OwnFixedUpdate<T>();
        info.hasCollisionEvents = detail::OwnOnCollisionEnter<T>() || detail::OwnOnCollisionStay<T>() ||
                                  detail::OwnOnCollisionExit<T>();
        info.hasTriggerEvents =
            detail::OwnOnTriggerEnter<T>() || detail::OwnOnTriggerStay<T>() || detail::OwnOnTriggerExit<T>();
    }
    if constexpr (Reflected<T>) {
        Fields<T> f;
        T::Reflect(f);
        info.fields = std::move(f.fields());
        info.methods = std::move(f.methods());
    }
    cached = &registry.Add(std::move(info));
    return *cached;
}

/// Registers a component type under its class name, so scene files can name it.
#define CARCOMBAT_COMPONENT(Type)                                                    \
    [[maybe_unused]] static const ::platform::TypeInfo& carcombatRegistered_##Type = \
        ::platform::TypeOf<Type>(#Type)

namespace detail {
/// For copies of objects (DumpContext::forCopy): a value that finds this very asset again, so a
/// copy shares it even when it was made in code and has no name to be loaded by.
Value AssetCopyToken(const std::shared_ptr<Asset>& asset);
/// The asset such a value names; null when the value is no token or the asset is gone.
std::shared_ptr<Asset> AssetFromCopyToken(const Value& value);
}  // namespace detail

/// Loads every field of a reflected struct or component from an object value; unknown keys are errors.
void LoadFields(void* owner, const std::vector<FieldInfo>& fields, const Value& members, LoadContext& ctx,
                const std::string& typeName);
Value DumpFields(const void* owner, const std::vector<FieldInfo>& fields, const DumpContext& dc);

// ---- codecs of the basic value types ---------------------------------------------------------------

template <>
struct FieldCodec<bool> {
    static void Load(bool& v, const Value& value, LoadContext&) { v = value.AsBool(); }
    static Value Dump(const bool& v, const DumpContext&) { return Value(v); }
};
template <class N>
requires(std::is_arithmetic_v<N> && !std::is_same_v<N, bool>) struct FieldCodec<N> {
    static void Load(N& v, const Value& value, LoadContext&) {
        if constexpr (std::is_integral_v<N>) {
            // An unsigned field (a layer mask) takes its whole range, so what it dumps loads back;
            // a negative number sets it bit for bit (-1: every bit).
            using Signed = std::make_signed_t<N>;
            const double n = value.AsNumber();
            const double least = static_cast<double>(std::numeric_limits<Signed>::min());
            const double most = static_cast<double>(std::numeric_limits<N>::max());
            if (std::floor(n) != n || n < least || n > most) {
                throw LoadError("expected a whole number from " + std::to_string(least) + " to " +
                                std::to_string(most) + ", found " + std::to_string(n));
            }
            v = n < 0.0 ? static_cast<N>(static_cast<Signed>(n)) : static_cast<N>(n);
        } else {
            v = static_cast<N>(value.AsNumber());
        }
    }
    static Value Dump(const N& v, const DumpContext&) {
        if constexpr (std::is_same_v<N, float>) {
            return Value(v);
        } else {
            return Value(static_cast<double>(v));
        }
    }
};
template <class E>
requires std::is_enum_v<E>
struct FieldCodec<E> {
    static void Load(E& v, const Value& value, LoadContext&) { v = static_cast<E>(value.AsInt()); }
    static Value Dump(const E& v, const DumpContext&) { return Value(static_cast<int>(v)); }
};
template <>
struct FieldCodec<std::string> {
    static void Load(std::string& v, const Value& value, LoadContext&) { v = value.AsString(); }
    static Value Dump(const std::string& v, const DumpContext&) { return Value(v); }
};
template <>
struct FieldCodec<Vector2> {
    static void Load(Vector2& v, const Value& value, LoadContext& ctx);
    static Value Dump(const Vector2& v, const DumpContext&);
};
template <>
struct FieldCodec<Vector3> {
    static void Load(Vector3& v, const Value& value, LoadContext& ctx);
    static Value Dump(const Vector3& v, const DumpContext&);
};
template <>
struct FieldCodec<Vector4> {
    static void Load(Vector4& v, const Value& value, LoadContext& ctx);
    static Value Dump(const Vector4& v, const DumpContext&);
};
/// Rotations are stored as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> {
    static void Load(Quaternion& v, const Value& value, LoadContext& ctx);
    static Value Dump(const Quaternion& v, const DumpContext&);
};
template <>
struct FieldCodec<Color> {
    static void Load(Color& v, const Value& value, LoadContext& ctx);
    static Value Dump(const Color& v, const DumpContext&);
};
/// Raw data kept as written (development tools that carry values for other fields).
template <>
struct FieldCodec<Value> {
    static void Load(Value& v, const Value& value, LoadContext&) { v = value; }
    static Value Dump(const Value& v, const DumpContext&) { return v; }
};
template <class V>
struct FieldCodec<std::vector<V>> {
    static void Load(std::vector<V>& v, const Value& value, LoadContext& ctx) {
        const auto& items = value.AsArray();
        v.clear();
        v.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) FieldCodec<V>::Load(v[i], items[i], ctx);
    }
    static Value Dump(const std::vector<V>& v, const DumpContext& dc) {
        Value out = Value::MakeArray();
        for (const auto& item : v) out.Push(FieldCodec<V>::Dump(item, dc));
        return out;
    }
};
template <>
struct FieldCodec<std::vector<bool>> {
    static void Load(std::vector<bool>& v, const Value& value, LoadContext&) {
        v.clear();
        for (const auto& item : value.AsArray()) v.push_back(item.AsBool());
    }
    static Value Dump(const std::vector<bool>& v, const DumpContext&) {
        Value out = Value::MakeArray();
        for (bool item : v) out.Push(Value(item));
        return out;
    }
};
/// Plain structs stored in components (a health value, a friction curve) reflect their own fields.
template <class S>
requires(Reflected<S> && !std::is_base_of_v<Component, S>) struct FieldCodec<S> {
    static const std::vector<FieldInfo>& List() {
        static const std::vector<FieldInfo> fields = [] {
            Fields<S> f;
            S::Reflect(f);
            return std::move(f.fields());
        }();
        return fields;
    }
    static void Load(S& v, const Value& value, LoadContext& ctx) {
        LoadFields(&v, List(), value, ctx, DemangledName(typeid(S)));
    }
    static Value Dump(const S& v, const DumpContext& dc) { return DumpFields(&v, List(), dc); }
};
/// Assets by name: {"clip": "Engine"}, {"template": "cars/Car0"}, or a bare name.
template <class A>
requires std::is_base_of_v<Asset, A>
struct FieldCodec<std::shared_ptr<A>> {
    static void Load(std::shared_ptr<A>& v, const Value& value, LoadContext& ctx) {
        if (value.IsNull()) {
            v.reset();
            return;
        }
        const Value* spec = value.IsObject() ? value.Find(A::kKind) : &value;
        if (spec == nullptr)
            throw LoadError(ctx.where + ": expected {\"" + std::string(A::kKind) + "\": ...}");
        if (auto same = std::dynamic_pointer_cast<A>(detail::AssetFromCopyToken(*spec))) {
            v = std::move(same);  // a copy shares the original's asset, named or not
            return;
        }
        v = std::dynamic_pointer_cast<A>(ctx.LoadAsset(A::kKind, *spec));
        if (!v) throw LoadError(ctx.where + ": " + A::kKind + " is not of the expected type");
    }
    static Value Dump(const std::shared_ptr<A>& v, const DumpContext& dc) {
        if (!v) return Value();
        if (dc.forCopy) return Value::MakeObject({{A::kKind, detail::AssetCopyToken(v)}});
        return Value::MakeObject({{A::kKind, Value(v->name)}});
    }
};

template <class T>
template <class Arg>
Arg Fields<T>::ArgOf(const Value* arg) {
    if constexpr (std::is_same_v<Arg, std::string>) {
        return arg != nullptr && arg->IsString() ? arg->AsString() : std::string();
    } else if constexpr (std::is_same_v<Arg, bool>) {
        return arg != nullptr && arg->IsBool() ? arg->AsBool() : false;
    } else if constexpr (std::is_arithmetic_v<Arg>) {
        return arg != nullptr && arg->IsNumber() ? static_cast<Arg>(arg->AsNumber()) : Arg{};
    } else {
        static_assert(sizeof(Arg) == 0, "methods by name take no argument, a string, a bool or a number");
    }
}

}  // namespace platform
