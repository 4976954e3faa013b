/*
 * Resolves content paths under one root directory and holds the tables read from it in
 * function-local statics shared by the whole process. Content::Open sets the root, then loads the
 * tag and layer tables from beneath it. Settings::Load reads a defaults file from the same root,
 * lays an optional overrides file over it and publishes the merged tree, which the typed getters
 * then search by dotted key. Files are checked before their values are stored, and a bad one
 * raises a LoadError naming the file and the key or entry. Nothing here takes a lock.
 */
#include "platform/data/Content.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/core/Assets.h"
#include "platform/core/Errors.h"
#include "platform/core/Layers.h"
#include "platform/data/Json.h"
#include "platform/data/SceneLoader.h"

namespace platform {
namespace {
// The environment is read once, on the first call; later changes to the variable go unseen. A
// variable set to an empty string counts as unset. The reference is mutable because SetRoot writes
// through it.
std::string& Root() {
    static std::string root = [] {
        if (const char* env = std::getenv("CARCOMBAT_CONTENT_DIR"); env != nullptr && *env != '\0') {
            return std::string(env);
        }
        return std::string(CARCOMBAT_SOURCE_DIR) + "/content";
    }();
    return root;
}
// Starts empty, which IsKnownTag reads as "no list, accept every tag".
std::set<std::string>& Tags() {
    static std::set<std::string> tags;
    return tags;
}
Value& IgnoredLayerPairs() {
    static Value pairs = Value::MakeArray();
    return pairs;
}
Value& SettingsValues() {
    static Value values = Value::MakeObject();
    return values;
}
// Objects merge key by key; any other kind, arrays included, is replaced whole. Merging {"a":
// {"y": 3}} into {"a": {"x": 1, "y": 2}} gives {"a": {"x": 1, "y": 3}}.
void Merge(Value& into, const Value& from) {
    if (!into.IsObject() || !from.IsObject()) {
        into = from;
        return;
    }
    for (const auto& [key, value] : from.AsObject()) {
        const Value* existing = into.Find(key);
        if (existing != nullptr && existing->IsObject() && value.IsObject()) {
            // Find gives read-only access, so the nested object is merged in a copy that then
            // replaces the old one.
            Value merged = *existing;
            Merge(merged, value);
            into.Set(key, std::move(merged));
        } else {
            into.Set(key, value);
        }
    }
}
}  // namespace

const std::string& Content::root() {
    return Root();
}
void Content::SetRoot(std::string path) {
    Root() = std::move(path);
}
// The root has to change first, because LoadTables builds its paths from it.
void Content::Open(std::string path) {
    SetRoot(std::move(path));
    LoadTables();
    AssetLibrary::Instance().ClearCache();
    RegisterTemplateLoader();
}

std::string Content::Path(const std::string& relative) {
    return Root() + "/" + relative;
}

namespace {

std::string WholeNumberText(double n) {
    return ToJson(Value(n), false);
}

// [[a, b], ...], each layer a known name or a number 0..31.
void CheckIgnoredPairs(const Value& pairs, const std::map<int, std::string>& table, const std::string& path) {
    // Names are looked up in the table being loaded, not in the one already in force. A number
    // only has to be in range; it may belong to a layer without a name.
    const std::string key = path + ": ignoreCollisions";
    if (!pairs.IsArray())
        throw LoadError(key + ": expected a list of [layer, layer] pairs, found " +
                        Value::KindName(pairs.kind()));
    for (std::size_t i = 0; i < pairs.Size(); ++i) {
        const Value& pair = pairs.AsArray()[i];
        const std::string where = key + "[" + std::to_string(i) + "]";
        if (!pair.IsArray() || pair.Size() != 2) throw LoadError(where + ": expected [layer, layer]");
        for (const Value& layer : pair.AsArray()) {
            if (layer.IsNumber()) {
                const double n = layer.AsNumber();
                // The range test comes first so that the cast to int is defined; written as a
                // negation, it also refuses NaN. The cast then exposes fractions: 2.5 becomes 2,
                // which differs.
                if (!(n >= 0 && n <= 31) || n != static_cast<double>(static_cast<int>(n)))
                    throw LoadError(where + ": layer " + WholeNumberText(n) + " is not a layer number 0..31");
            } else if (layer.IsString()) {
                bool known = false;
                for (const auto& [number, name] : table) known |= name == layer.AsString();
                if (!known) throw LoadError(where + ": unknown layer '" + layer.AsString() + "'");
            } else {
                throw LoadError(where + ": a layer is named by its name or number, found " +
                                Value::KindName(layer.kind()));
            }
        }
    }
}

}  // namespace

// A missing file is no error and leaves its table as it was. Each file is parsed into locals and
// stored only once it has passed, but tags are stored before layers are read, so an error in the
// layers file leaves the new tags in force.
void Content::LoadTables() {
    const std::string tagsPath = Path("tags.json");
    if (std::filesystem::exists(tagsPath)) {
        std::set<std::string> tags;
        const Value list = ReadJsonFile(tagsPath);
        if (!list.IsArray())
            throw LoadError(tagsPath + ": expected a list of tag names, found " +
                            Value::KindName(list.kind()));
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const Value& t = list.AsArray()[i];
            if (!t.IsString()) {
                throw LoadError(tagsPath + ": [" + std::to_string(i) + "]: expected a tag name, found " +
                                Value::KindName(t.kind()));
            }
            tags.insert(t.AsString());
        }
        Tags() = std::move(tags);
    }
    const std::string layersPath = Path("layers.json");
    if (std::filesystem::exists(layersPath)) {
        const Value file = ReadJsonFile(layersPath);
        if (!file.IsObject())
            throw LoadError(layersPath + ": expected an object of layers, found " +
                            Value::KindName(file.kind()));
        // {"layers": {"0": "Default", ...}, "ignoreCollisions": [[a, b], ...]}; a bare table of
        // layers is accepted too.
        const Value* layers = file.Find("layers") != nullptr ? file.Find("layers") : &file;
        // Prefix for messages about one entry, matching where it sits in the file: "layers.3" in
        // the wrapped form, plain "3" in the bare one.
        const std::string layersKey = layers == &file ? layersPath + ": " : layersPath + ": layers.";
        if (!layers->IsObject()) {
            throw LoadError(layersPath + ": layers: expected an object of layer numbers and names, found " +
                            Value::KindName(layers->kind()));
        }
        std::map<int, std::string> table;
        for (const auto& [key, name] : layers->AsObject()) {
            // In the bare form the collision list sits among the layer numbers, so it is skipped
            // here and read below.
            if (layers == &file && key == "ignoreCollisions") continue;
            int layer = -1;
            try {
                std::size_t used = 0;
                layer = std::stoi(key, &used);
                // std::stoi stops at the first character it can't use: "3x" yields 3 with one of
                // two characters used, so the key is refused. Text without a number, or one too
                // big for int, throws and ends up with the same marker.
                if (used != key.size()) layer = -2;
            } catch (const std::exception&) {
                layer = -2;
            }
            if (layer == -2) throw LoadError(layersPath + ": layer number '" + key + "' is not a number");
            if (layer < 0 || layer > 31) throw LoadError(layersPath + ": layer " + key + " is out of 0..31");
            if (!name.IsString()) {
                throw LoadError(layersKey + key + ": expected a layer name, found " +
                                Value::KindName(name.kind()));
            }
            // Keys such as "3" and "03" name the same layer; the one visited later wins.
            table[layer] = name.AsString();
        }
        const Value* ignored = file.Find("ignoreCollisions");
        // Checked before either table is stored, so a bad pair leaves both the old layers and the
        // old pairs. A file without the list resets the pairs to an empty array.
        if (ignored != nullptr) CheckIgnoredPairs(*ignored, table, layersPath);
        Layers::Set(table);
        IgnoredLayerPairs() = ignored != nullptr ? *ignored : Value::MakeArray();
    }
}

const Value& Content::IgnoredLayerCollisions() {
    return IgnoredLayerPairs();
}

// "Untagged" passes whatever the list holds, and an empty list turns the check off.
bool Content::IsKnownTag(const std::string& tag) {
    return tag == "Untagged" || Tags().empty() || Tags().count(tag) != 0;
}

void Content::SetTags(std::set<std::string> tags) {
    Tags() = std::move(tags);
}

// The upper bound is inclusive; aboveMin makes the lower one exclusive, so with min 0 and max 1
// the value 0 is refused and 1 accepted.
SettingRule SettingRule::Number(std::string key, double min, double max, bool aboveMin) {
    SettingRule r;
    r.key = std::move(key);
    r.kind = Value::Kind::Number;
    r.min = min;
    r.max = max;
    r.aboveMin = aboveMin;
    return r;
}

SettingRule SettingRule::Whole(std::string key, double min, double max) {
    SettingRule r = Number(std::move(key), min, max);
    r.whole = true;
    return r;
}

SettingRule SettingRule::Text(std::string key, bool nonEmpty, std::size_t maxLength) {
    SettingRule r;
    r.key = std::move(key);
    r.kind = Value::Kind::String;
    r.nonEmpty = nonEmpty;
    r.maxLength = maxLength;
    return r;
}

SettingRule SettingRule::Flag(std::string key) {
    SettingRule r;
    r.key = std::move(key);
    r.kind = Value::Kind::Bool;
    return r;
}

namespace {

// Follows "a.b.c" one object at a time and returns null at the first missing part. Every dot
// separates, so a member whose own name contains a dot can't be reached.
const Value* FindDotted(const Value& root, const std::string& key) {
    const Value* node = &root;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = key.find('.', start);
        node = node->Find(key.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (node == nullptr || dot == std::string::npos) return node;
        start = dot + 1;
    }
}

// Where the JSON text comes out as "null", std::to_string supplies a readable form, such as "inf"
// for an infinite bound.
std::string Shown(double n) {
    std::string text = ToJson(Value(n), false);
    return text == "null" ? std::to_string(n) : text;
}

[[noreturn]] void Refuse(const std::string& file, const std::string& key, const std::string& why) {
    throw LoadError(file + ": " + key + ": " + why);
}

void CheckRule(const Value& v, const SettingRule& rule, const std::string& file) {
    // The kind is settled first, since the checks below read the value as a number or a string.
    if (v.kind() != rule.kind) {
        Refuse(
            file, rule.key,
            std::string("expected ") + Value::KindName(rule.kind) + ", found " + Value::KindName(v.kind()));
    }
    if (rule.kind == Value::Kind::Number) {
        const double n = v.AsNumber();
        // Both bounds are tested as negated comparisons so that NaN, for which every comparison is
        // false, is refused too.
        const bool low = rule.aboveMin ? !(n > rule.min) : !(n >= rule.min);
        if (low || !(n <= rule.max)) {
            Refuse(file, rule.key,
                   Shown(n) + " is outside " + (rule.aboveMin ? "(" : "[") + Shown(rule.min) + ", " +
                       Shown(rule.max) + "]");
        }
        if (rule.whole && n != std::trunc(n)) Refuse(file, rule.key, Shown(n) + " is not a whole number");
    }
    if (rule.kind == Value::Kind::String) {
        if (rule.nonEmpty && v.AsString().empty()) Refuse(file, rule.key, "must not be empty");
        // The limit counts bytes, so a non-ASCII character in UTF-8 uses up more than one.
        if (v.AsString().size() > rule.maxLength) {
            Refuse(file, rule.key,
                   std::to_string(v.AsString().size()) + " bytes long, over the limit of " +
                       std::to_string(rule.maxLength));
        }
    }
}

// A key the defaults have keeps their type in a file that overrides them.
void CheckAgainstDefaults(const Value& file, const Value& defaults, const std::string& prefix,
                          const std::string& path) {
    for (const auto& [key, value] : file.AsObject()) {
        const Value* known = defaults.Find(key);
        // Keys the defaults lack are let through; only a rule can still refuse them.
        if (known == nullptr) continue;
        const std::string dotted = prefix.empty() ? key : prefix + "." + key;
        if (known->kind() != value.kind()) {
            Refuse(path, dotted,
                   std::string("expected ") + Value::KindName(known->kind()) + ", found " +
                       Value::KindName(value.kind()));
        }
        // The kinds are equal by now, so the default is an object as well. The prefix grows on the
        // way down, giving messages a full key such as "a.b". Array elements are not compared.
        if (value.IsObject()) CheckAgainstDefaults(value, *known, dotted, path);
    }
}

Value ReadSettingsFile(const std::string& path) {
    Value v = ReadJsonFile(path);
    if (!v.IsObject())
        throw LoadError(path + ": settings must be one JSON object, found " + Value::KindName(v.kind()));
    return v;
}

void CheckRules(const Value& file, const std::vector<SettingRule>& rules, const std::string& path) {
    for (const SettingRule& rule : rules) {
        // An absent key passes: rules limit values but don't make a key mandatory.
        if (const Value* v = FindDotted(file, rule.key)) CheckRule(*v, rule, path);
    }
}

}  // namespace

// All work happens on a local tree that is stored last, so an error in either file leaves the
// previous settings untouched. Each file is checked on its own before merging, which lets a
// message name the file at fault. Without a defaults file the overrides are compared with an empty
// object, and only the rules apply.
void Settings::Load(const std::string& overridesFile, const std::vector<SettingRule>& rules) {
    Value values = Value::MakeObject();
    const std::string defaults = Content::Path("settings.json");
    if (std::filesystem::exists(defaults)) {
        values = ReadSettingsFile(defaults);
        CheckRules(values, rules, defaults);
    }
    if (!overridesFile.empty()) {
        const Value overrides = ReadSettingsFile(overridesFile);
        CheckAgainstDefaults(overrides, values, "", overridesFile);
        CheckRules(overrides, rules, overridesFile);
        Merge(values, overrides);
    }
    SettingsValues() = std::move(values);
}

void Settings::Set(Value values) {
    SettingsValues() = std::move(values);
}

// Creates the objects missing along the path. A value in the way that isn't an object is replaced:
// with "a" holding 5, putting 1 at "a.b" leaves {"b": 1} under "a" and the 5 is lost.
void Settings::Put(const std::string& key, Value value) {
    Value* node = &SettingsValues();
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = key.find('.', start);
        const std::string part =
            key.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (dot == std::string::npos) {
            node->Set(part, std::move(value));
            return;
        }
        const Value* child = node->Find(part);
        if (child == nullptr || !child->IsObject()) node->Set(part, Value::MakeObject());
        // Looked up again because the Set above may have put a new object there. Casting const
        // away is sound, as the tree itself is not const.
        node = const_cast<Value*>(node->Find(part));
        start = dot + 1;
    }
}

// The result points into the live tree; don't keep it across Load, Set or Put, which can replace
// what it refers to.
const Value* Settings::Find(const std::string& key) {
    const Value* node = &SettingsValues();
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = key.find('.', start);
        node = node->Find(key.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (node == nullptr || dot == std::string::npos) return node;
        start = dot + 1;
    }
}

// Like the other typed getters, treats a value of the wrong kind as if it were missing and gives
// the fallback; nothing is converted or reported.
std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    const Value* v = Find(key);
    return v != nullptr && v->IsString() ? v->AsString() : fallback;
}

double Settings::GetNumber(const std::string& key, double fallback) {
    const Value* v = Find(key);
    return v != nullptr && v->IsNumber() ? v->AsNumber() : fallback;
}

// Fractions are cut toward zero, so 2.9 gives 2. A number outside int's range, or NaN, gives the
// fallback rather than the nearest limit.
int Settings::GetInt(const std::string& key, int fallback) {
    const Value* v = Find(key);
    if (v == nullptr || !v->IsNumber()) return fallback;
    const double n = v->AsNumber();
    // Beyond the range of int a cast is undefined.
    return n >= -2147483648.0 && n <= 2147483647.0 ? static_cast<int>(n) : fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    const Value* v = Find(key);
    return v != nullptr && v->IsBool() ? v->AsBool() : fallback;
}

const Value& Settings::all() {
    return SettingsValues();
}

}  // namespace platform
