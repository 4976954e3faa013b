/*
 * Builds materials from JSON specs or code, shares them by name and writes them back out. A name
 * is resolved through a table of weak pointers first and a file under materials/ second, and
 * FromSpec does the parsing for files and inline specs alike. The field codec at the end ties this
 * to saved fields: loading takes a name, an inline spec or a copy token, and dumping picks
 * whichever form leads back to the same material. Sharing therefore depends on the name in the
 * table and the material's own name staying equal.
 */
#include "platform/render/Material.h"

#include <filesystem>
#include <map>

#include "platform/core/Assets.h"
#include "platform/core/Errors.h"
#include "platform/data/Content.h"
#include "platform/data/Json.h"

namespace platform {
namespace {

/// Materials by name, so one registered in code or loaded once is found again by its name.
std::map<std::string, std::weak_ptr<Material>>& Registry() {
    // Entries are weak, so the table keeps no material alive; an expired entry stays until the
    // same name is stored again. Being a function-local static, it is built on first use, whatever
    // the order of static initialisation.
    static std::map<std::string, std::weak_ptr<Material>> registry;
    return registry;
}

// Keeps a name inside the materials folder before it becomes part of a path. Subfolders such as
// "track/kerb" pass, while any ".." is refused, even within a word like "a..b".
bool SafeName(const std::string& name) {
    if (name.empty() || name[0] == '/' || name.find('\\') != std::string::npos) return false;
    if (name.find("..") != std::string::npos) return false;
    for (unsigned char c : name) {
        if (c < 0x20) return false;
    }
    return true;
}

// Alpha is optional: [0.5, 0, 0] gives {0.5, 0, 0, 1}. The size check also keeps the loop within
// the four-element array. Values are not clamped.
Color ReadColor(const Value& v, const std::string& where) {
    if (!v.IsArray() || v.Size() < 3 || v.Size() > 4) throw LoadError(where + ": expected [r, g, b, a]");
    float c[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 0; i < v.Size(); ++i) {
        if (!v.AsArray()[i].IsNumber()) throw LoadError(where + ": expected numbers");
        c[i] = v.AsArray()[i].AsFloat();
    }
    return {c[0], c[1], c[2], c[3]};
}

Value WriteColor(const Color& c) {
    return Value::MakeArray({Value(c.r), Value(c.g), Value(c.b), Value(c.a)});
}

// The initialiser is run for its side effect, registering the loader during static initialisation.
// A string spec goes through Find and is shared by name; any other spec is parsed into a new
// material.
[[maybe_unused]] const bool kRegistered = [] {
    AssetLibrary::Instance().RegisterLoader(Material::kKind, [](const Value& spec) -> std::shared_ptr<Asset> {
        if (spec.IsString()) return Material::Find(spec.AsString());
        return Material::FromSpec(spec, "material");
    });
    return true;
}();

}  // namespace

bool Material::IsPattern(const std::string& name) {
    return name == "sand" || name == "asphalt" || name == "road" || name == "kerb" || name == "wall" ||
           name == "tiles" || name == "building";
}

// A missing property reads as opaque white, so callers that must tell it from a stored white need
// HasColor.
Color Material::GetColor(const std::string& property) const {
    const auto it = colors_.find(property);
    return it != colors_.end() ? it->second : Color{1.0f, 1.0f, 1.0f, 1.0f};
}

float Material::GetFloat(const std::string& property) const {
    const auto it = floats_.find(property);
    return it != floats_.end() ? it->second : 0.0f;
}

// "_MainColor" wins when both properties are set; with neither, the result is white.
Color Material::color() const {
    if (HasColor("_MainColor")) return GetColor("_MainColor");
    return GetColor("_Color");
}

// The copy is not put in the registry, so changing it leaves the shared material alone and Find on
// the original name still returns the original.
std::shared_ptr<Material> Material::Instantiate() const {
    auto copy = std::make_shared<Material>(*this);
    copy->name = name + " (Instance)";
    return copy;
}

// Leaves the name out; Dump adds it where it is needed. The keys written here must all be known to
// FromSpec, which rejects any other.
Value Material::ToSpec() const {
    Value spec = Value::MakeObject();
    spec.Set("shader", Value(shader));
    Value colors = Value::MakeObject();
    for (const auto& [k, c] : colors_) colors.Set(k, WriteColor(c));
    spec.Set("colors", colors);
    Value floats = Value::MakeObject();
    for (const auto& [k, f] : floats_) floats.Set(k, Value(f));
    spec.Set("floats", floats);
    Value keywords = Value::MakeArray();
    for (const auto& k : keywords_) keywords.Push(Value(k));
    spec.Set("keywords", keywords);
    if (dissolveProperty != "_Dissolve") spec.Set("dissolveProperty", Value(dissolveProperty));
    if (!pattern.empty()) spec.Set("pattern", Value(pattern));
    return spec;
}

std::shared_ptr<Material> Material::Create(const std::string& name, const Color& mainColor,
                                           const std::string& shader) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->shader = shader;
    m->SetMainColor(mainColor);
    // Replaces an earlier entry of the same name. The caller must hold the returned pointer, since
    // the registry alone does not keep it alive.
    if (!name.empty()) Registry()[name] = m;
    return m;
}

// Starts from a default material, so absent keys keep their defaults. The result is not
// registered; Find does that itself. Errors carry the path to the bad value, for example
// "material: floats.x: expected a number".
std::shared_ptr<Material> Material::FromSpec(const Value& spec, const std::string& where) {
    if (!spec.IsObject()) throw LoadError(where + ": expected a material object");
    auto m = std::make_shared<Material>();
    for (const auto& [key, v] : spec.AsObject()) {
        const std::string at = where + ": " + key;
        if (key == "shader") {
            if (!v.IsString() ||
                (v.AsString() != "lit" && v.AsString() != "unlit" && v.AsString() != "sky")) {
                throw LoadError(at + ": expected \"lit\", \"unlit\" or \"sky\"");
            }
            m->shader = v.AsString();
        } else if (key == "color") {
            m->SetMainColor(ReadColor(v, at));
        } else if (key == "colors") {
            if (!v.IsObject()) throw LoadError(at + ": expected {name: [r, g, b, a]}");
            for (const auto& [name, c] : v.AsObject()) m->SetColor(name, ReadColor(c, at + "." + name));
        } else if (key == "floats") {
            if (!v.IsObject()) throw LoadError(at + ": expected {name: number}");
            for (const auto& [name, f] : v.AsObject()) {
                if (!f.IsNumber()) throw LoadError(at + "." + name + ": expected a number");
                m->SetFloat(name, f.AsFloat());
            }
        } else if (key == "keywords") {
            if (!v.IsArray()) throw LoadError(at + ": expected a list of names");
            for (const Value& k : v.AsArray()) {
                if (!k.IsString()) throw LoadError(at + ": expected names");
                m->EnableKeyword(k.AsString());
            }
        } else if (key == "dissolveProperty") {
            if (!v.IsString()) throw LoadError(at + ": expected a property name");
            m->dissolveProperty = v.AsString();
        } else if (key == "pattern") {
            if (!v.IsString() || !IsPattern(v.AsString())) {
                throw LoadError(at +
                                ": expected \"sand\", \"asphalt\", \"road\", \"kerb\", \"wall\", "
                                "\"building\" or \"tiles\"");
            }
            m->pattern = v.AsString();
        } else if (key == "name") {
            if (!v.IsString()) throw LoadError(at + ": expected a name");
            m->name = v.AsString();
        } else {
            throw LoadError(at + ": unknown key");
        }
    }
    return m;
}

// The registry is searched before the name is checked, so a material created in code can be found
// under a name that could not be a file. An expired entry falls through to the file and is then
// replaced.
std::shared_ptr<Material> Material::Find(const std::string& name) {
    if (const auto it = Registry().find(name); it != Registry().end()) {
        if (auto alive = it->second.lock()) return alive;
    }
    if (!SafeName(name)) throw LoadError("material \"" + name + "\": not a name inside content/materials");
    const std::string path = Content::Path("materials/" + name + ".json");
    // With the error_code overload a filesystem error yields false instead of an exception of
    // another type, so callers get a LoadError either way.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        throw LoadError("material \"" + name + "\": no content/materials/" + name + ".json");
    }
    auto m = FromSpec(ReadJsonFile(path), path);
    // Overrides any "name" in the file, because Dump looks the material up by this field and must
    // reach the entry stored below.
    m->name = name;
    Registry()[name] = m;
    return m;
}

// One instance shared by every caller and kept alive by the static, so a change to it shows
// everywhere it is used. It is not in the registry.
std::shared_ptr<Material> Material::Default() {
    static const std::shared_ptr<Material> fallback = [] {
        auto m = std::make_shared<Material>();
        m->name = "Default";
        return m;
    }();
    return fallback;
}

void FieldCodec<std::shared_ptr<Material>>::Load(std::shared_ptr<Material>& v, const Value& value,
                                                 LoadContext& ctx) {
    if (value.IsNull()) {
        v.reset();
        return;
    }
    // Accepts both the wrapped form that Dump writes, {kind: spec}, and a bare spec.
    const Value* spec = value.IsObject() && value.Has(Material::kKind) ? value.Find(Material::kKind) : &value;
    // Must come before the parsing below, which would treat a token as an ordinary spec.
    if (auto same = std::dynamic_pointer_cast<Material>(detail::AssetFromCopyToken(*spec))) {
        v = same;  // a copy of an object shares the original's asset
        return;
    }
    try {
        if (spec->IsString()) {
            v = std::dynamic_pointer_cast<Material>(ctx.LoadAsset(Material::kKind, *spec));
        } else {
            v = Material::FromSpec(*spec, ctx.where);
        }
    } catch (const LoadError& e) {
        throw LoadError(ctx.where + ": " + e.what());
    }
    // Catches a loaded asset of another type, for which the cast gives null.
    if (!v) throw LoadError(ctx.where + ": not a material");
}

Value FieldCodec<std::shared_ptr<Material>>::Dump(const std::shared_ptr<Material>& v, const DumpContext& dc) {
    if (!v) return Value();
    if (dc.forCopy) return Value::MakeObject({{Material::kKind, detail::AssetCopyToken(v)}});
    if (!v->name.empty()) {
        // A bare name is written only if the registry holds this very object under it. An
        // instance, or a material whose name was since taken by another, is written in full, as
        // its name alone would lead elsewhere.
        const auto it = Registry().find(v->name);
        if (it != Registry().end() && it->second.lock() == v)
            return Value::MakeObject({{Material::kKind, Value(v->name)}});
    }
    Value spec = v->ToSpec();
    if (!v->name.empty()) spec.Set("name", Value(v->name));
    return Value::MakeObject({{Material::kKind, spec}});
}

}  // namespace platform
