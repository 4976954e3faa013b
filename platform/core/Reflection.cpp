/*
 * Keeps the table of component types, moves fields to and from Value trees, and holds the asset
 * cache. LoadFields and DumpFields walk a field list and call the entries' load or dump, and the
 * codecs at the end convert vectors, rotations and colours. Assets named by a string are shared
 * through the cache, while copy tokens let a tree point at a live asset by number. The registry,
 * library and token table are single static objects, and none of them takes a lock.
 */
#include "platform/core/Reflection.h"

#include <cxxabi.h>

#include <cstdlib>
#include <map>

#include "platform/core/Assets.h"

namespace platform {

// ---- registry --------------------------------------------------------------------------------------

TypeRegistry& TypeRegistry::Instance() {
    static TypeRegistry registry;
    return registry;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it != byName_.end() ? it->second.get() : nullptr;
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it != byType_.end() ? it->second : nullptr;
}

const TypeInfo& TypeRegistry::Add(TypeInfo info) {
    // Adding a type again returns the first registration and ignores the new info.
    if (const TypeInfo* existing = Find(info.type)) return *existing;
    // byName_ owns the infos, so a second entry under one name would free an info that byType_
    // still points at.
    if (Find(info.name) != nullptr) throw std::logic_error("two component types are named " + info.name);
    // On the heap the info keeps its address when the pointer moves into byName_, so ref and the
    // pointer in byType_ stay valid.
    auto owned = std::make_unique<TypeInfo>(std::move(info));
    TypeInfo& ref = *owned;
    byType_[ref.type] = &ref;
    byName_[ref.name] = std::move(owned);
    return ref;
}

std::vector<std::string> TypeRegistry::Names() const {
    std::vector<std::string> out;
    for (const auto& [name, info] : byName_) out.push_back(name);
    return out;
}

const FieldInfo* TypeInfo::FindField(const std::string& field) const {
    for (const auto& f : fields) {
        if (f.name == field) return &f;
    }
    return nullptr;
}

const MethodInfo* TypeInfo::FindMethod(const std::string& method) const {
    for (const auto& m : methods) {
        if (m.name == method) return &m;
    }
    return nullptr;
}

std::string DemangledName(const char* mangled) {
    int status = 0;
    char* raw = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = status == 0 && raw != nullptr ? raw : mangled;
    std::free(raw);
    // Drop namespaces: component names are plain class names.
    const std::size_t colon = name.rfind("::");
    return colon == std::string::npos ? name : name.substr(colon + 2);
}

std::string DemangledName(const std::type_info& type) {
    return DemangledName(type.name());
}

// ---- fields ----------------------------------------------------------------------------------------

namespace detail {
namespace {
// Links live assets to numbers in both directions. The weak pointers mean a token does not keep
// its asset alive, and numbers are never reused, so an old token cannot come to mean a newer
// asset.
struct AssetCopies {
    std::map<const Asset*, std::uint64_t> ids;
    std::map<std::uint64_t, std::weak_ptr<Asset>> assets;
    std::uint64_t next = 0;
};
AssetCopies& Copies() {
    static AssetCopies copies;
    return copies;
}
}  // namespace

Value AssetCopyToken(const std::shared_ptr<Asset>& asset) {
    AssetCopies& c = Copies();
    if (c.assets.size() > 256 && c.assets.size() % 256 == 0) {
        for (auto it = c.assets.begin(); it != c.assets.end();) {
            if (it->second.expired()) {
                // An expired pointer no longer tells its address, so ids is searched by number. If
                // the address has since been given a newer number, nothing matches and that entry
                // stays.
                for (auto id = c.ids.begin(); id != c.ids.end(); ++id) {
                    if (id->second == it->first) {
                        c.ids.erase(id);
                        break;
                    }
                }
                it = c.assets.erase(it);
            } else {
                ++it;
            }
        }
    }
    auto found = c.ids.find(asset.get());
    // A new asset can land at a dead one's address. Comparing the locked pointer catches this and
    // gives it a number of its own.
    if (found == c.ids.end() || c.assets[found->second].lock() != asset) {
        const std::uint64_t id = ++c.next;
        c.ids[asset.get()] = id;
        c.assets[id] = asset;
        found = c.ids.find(asset.get());
    }
    return Value::MakeObject({{"assetCopy", Value(static_cast<double>(found->second))}});
}

// Returns null alike for a value that is no token, an unknown number and an asset that has died.
std::shared_ptr<Asset> AssetFromCopyToken(const Value& value) {
    const Value* id = value.IsObject() ? value.Find("assetCopy") : nullptr;
    if (id == nullptr || !id->IsNumber()) return nullptr;
    const auto it = Copies().assets.find(static_cast<std::uint64_t>(id->AsNumber()));
    return it != Copies().assets.end() ? it->second.lock() : nullptr;
}
}  // namespace detail

// Goes by the keys present, so a field that members leaves out keeps its value. When a key fails,
// the fields loaded before it stay changed.
void LoadFields(void* owner, const std::vector<FieldInfo>& fields, const Value& members, LoadContext& ctx,
                const std::string& typeName) {
    if (members.IsNull()) return;
    const std::string outer = ctx.where;
    for (const auto& [key, value] : members.AsObject()) {
        const FieldInfo* field = nullptr;
        for (const auto& f : fields) {
            if (f.name == key) {
                field = &f;
                break;
            }
        }
        if (field == nullptr || !field->load)
            throw LoadError(outer + ": " + typeName + " has no stored field '" + key + "'");
        // A nested load takes this longer path as its own outer, so the path must be put back
        // before the next key.
        ctx.where = outer + ": " + typeName + "." + key;
        try {
            field->load(owner, value, ctx);
        } catch (const LoadError& e) {
            const std::string message = e.what();
            ctx.where = outer;
            // Messages from nested fields already carry their place.
            if (message.rfind(outer, 0) == 0) throw;
            throw LoadError(outer + ": " + typeName + "." + key + ": " + message);
        }
        ctx.where = outer;
    }
}

Value DumpFields(const void* owner, const std::vector<FieldInfo>& fields, const DumpContext& dc) {
    Value out = Value::MakeObject();
    for (const auto& f : fields) {
        // A dump made for a copy carries the real value; any other shows the mask.
        if (!dc.forCopy && f.secret && f.secret(owner)) {
            // Only whether a secret is empty shows; neither its text nor its length does.
            const Value v = f.dump(owner, dc);
            const bool empty = v.IsNull() || (v.IsString() && v.AsString().empty());
            out.Set(f.name, empty ? v : Value(kSecretMask));
            continue;
        }
        out.Set(f.name, f.dump(owner, dc));
    }
    return out;
}

std::shared_ptr<Asset> LoadContext::LoadAsset(const std::string& kind, const Value& spec) {
    return AssetLibrary::Instance().Load(kind, spec);
}

// ---- assets ----------------------------------------------------------------------------------------

AssetLibrary& AssetLibrary::Instance() {
    static AssetLibrary library;
    return library;
}

void AssetLibrary::RegisterLoader(const std::string& kind, Loader loader) {
    loaders_[kind] = std::move(loader);
}

// Only string specs use the cache; any other spec runs the loader on each call. The cache is tried
// first, so an asset stored with Put needs no loader for its kind.
std::shared_ptr<Asset> AssetLibrary::Load(const std::string& kind, const Value& spec) {
    if (spec.IsString()) {
        auto it = cache_.find({kind, spec.AsString()});
        if (it != cache_.end() && it->second) return it->second;
    }
    auto loader = loaders_.find(kind);
    if (loader == loaders_.end()) throw LoadError("no loader for assets of kind '" + kind + "'");
    std::shared_ptr<Asset> asset = loader->second(spec);
    if (!asset) throw LoadError("the " + kind + " asset could not be made");
    if (spec.IsString()) {
        if (asset->name.empty()) asset->name = spec.AsString();
        cache_[{kind, spec.AsString()}] = asset;
    }
    return asset;
}

// Later loads of this kind and name return this asset; a null one sends them back to the loader.
void AssetLibrary::Put(const std::string& kind, const std::string& name, std::shared_ptr<Asset> asset) {
    if (asset && asset->name.empty()) asset->name = name;
    cache_[{kind, name}] = std::move(asset);
}

void AssetLibrary::ClearCache() {
    // The entries are moved out first, so a Release that calls back into the library finds an
    // empty cache and cannot disturb this loop.
    auto cache = std::move(cache_);
    cache_.clear();
    for (auto& [key, asset] : cache) {
        if (asset) asset->Release();
    }
}

// For the static instance this runs at program exit, where Release can no longer count on statics
// constructed after the library.
AssetLibrary::~AssetLibrary() {
    ClearCache();
}

// ---- vector codecs ---------------------------------------------------------------------------------

namespace {
// Writes N floats from out onwards, so callers pass the first of components that lie side by side.
// The count is checked before any write.
template <int N>
void LoadFloats(float* out, const Value& value, const char* what) {
    const auto& items = value.AsArray();
    if (items.size() != static_cast<std::size_t>(N)) {
        throw LoadError(std::string("expected ") + what + " of " + std::to_string(N) + " numbers, found " +
                        std::to_string(items.size()));
    }
    for (int i = 0; i < N; ++i) out[i] = items[static_cast<std::size_t>(i)].AsFloat();
}
Value Floats(std::initializer_list<float> items) {
    Value out = Value::MakeArray();
    for (float f : items) out.Push(Value(f));
    return out;
}
}  // namespace

void FieldCodec<Vector2>::Load(Vector2& v, const Value& value, LoadContext&) {
    LoadFloats<2>(&v.x, value, "a vector");
}
Value FieldCodec<Vector2>::Dump(const Vector2& v, const DumpContext&) {
    return Floats({v.x, v.y});
}
void FieldCodec<Vector3>::Load(Vector3& v, const Value& value, LoadContext&) {
    LoadFloats<3>(&v.x, value, "a vector");
}
Value FieldCodec<Vector3>::Dump(const Vector3& v, const DumpContext&) {
    return Floats({v.x, v.y, v.z});
}
void FieldCodec<Vector4>::Load(Vector4& v, const Value& value, LoadContext&) {
    LoadFloats<4>(&v.x, value, "a vector");
}
Value FieldCodec<Vector4>::Dump(const Vector4& v, const DumpContext&) {
    return Floats({v.x, v.y, v.z, v.w});
}

void FieldCodec<Quaternion>::Load(Quaternion& v, const Value& value, LoadContext&) {
    Vector3 e(0.0f);
    LoadFloats<3>(&e.x, value, "Euler angles");
    v = math::Euler(e);
}
// The angles come back in 0..360 and may differ from those loaded while giving the same rotation:
// -30 about y is dumped as about 330.
Value FieldCodec<Quaternion>::Dump(const Quaternion& v, const DumpContext&) {
    const Vector3 e = math::EulerAngles(v);
    return Floats({e.x, e.y, e.z});
}

void FieldCodec<Color>::Load(Color& v, const Value& value, LoadContext&) {
    const auto& items = value.AsArray();
    if (items.size() != 3 && items.size() != 4) {
        throw LoadError("expected a colour [r, g, b] or [r, g, b, a], found " + std::to_string(items.size()) +
                        " numbers");
    }
    v.r = items[0].AsFloat();
    v.g = items[1].AsFloat();
    v.b = items[2].AsFloat();
    // Three numbers mean an opaque colour; Dump writes four either way.
    v.a = items.size() == 4 ? items[3].AsFloat() : 1.0f;
}
Value FieldCodec<Color>::Dump(const Color& v, const DumpContext&) {
    return Floats({v.r, v.g, v.b, v.a});
}

}  // namespace platform
