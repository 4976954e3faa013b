#include "platform/data/Content.h"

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
std::string& Root() {
    static std::string root = [] {
        if (const char* env = std::getenv("CARCOMBAT_CONTENT_DIR"); env != nullptr && *env != '\0') {
            return std::string(env);
        }
        return std::string(CARCOMBAT_SOURCE_DIR) + "/content";
    }();
    return root;
}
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
void Merge(Value& into, const Value& from) {
    if (!into.IsObject() || !from.IsObject()) {
        into = from;
        return;
    }
    for (const auto& [key, value] : from.AsObject()) {
        const Value* existing = into.Find(key);
        if (existing != nullptr && existing->IsObject() && value.IsObject()) {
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
void Content::Open(std::string path) {
    SetRoot(std::move(path));
    LoadTables();
    AssetLibrary::Instance().ClearCache();
    RegisterTemplateLoader();
}

std::string Content::Path(const std::string& relative) {
    return Root() + "/" + relative;
}

void Content::LoadTables() {
    const std::string tagsPath = Path("tags.json");
    if (std::filesystem::exists(tagsPath)) {
        std::set<std::string> tags;
        const Value list = ReadJsonFile(tagsPath);
        for (const Value& t : list.AsArray()) tags.insert(t.AsString());
        Tags() = std::move(tags);
    }
    const std::string layersPath = Path("layers.json");
    if (std::filesystem::exists(layersPath)) {
        const Value file = ReadJsonFile(layersPath);
        // {"layers": {"0": "Default", ...}, "ignoreCollisions": [[a, b], ...]}; a bare table of
        // layers is accepted too.
        const Value* layers = file.Find("layers") != nullptr ? file.Find("layers") : &file;
        std::map<int, std::string> table;
        for (const auto& [key, name] : layers->AsObject()) {
            if (layers == &file && key == "ignoreCollisions") continue;
            int layer = -1;
            try {
                layer = std::stoi(key);
            } catch (const std::exception&) {
                throw LoadError(layersPath + ": layer number '" + key + "' is not a number");
            }
            if (layer < 0 || layer > 31) throw LoadError(layersPath + ": layer " + key + " is out of 0..31");
            table[layer] = name.AsString();
        }
        Layers::Set(table);
        const Value* ignored = file.Find("ignoreCollisions");
        IgnoredLayerPairs() = ignored != nullptr ? *ignored : Value::MakeArray();
    }
}

const Value& Content::IgnoredLayerCollisions() {
    return IgnoredLayerPairs();
}

bool Content::IsKnownTag(const std::string& tag) {
    return tag == "Untagged" || Tags().empty() || Tags().count(tag) != 0;
}

void Content::SetTags(std::set<std::string> tags) {
    Tags() = std::move(tags);
}

void Settings::Load(const std::string& overridesFile) {
    Value values = Value::MakeObject();
    const std::string defaults = Content::Path("settings.json");
    if (std::filesystem::exists(defaults)) values = ReadJsonFile(defaults);
    if (!overridesFile.empty()) Merge(values, ReadJsonFile(overridesFile));
    SettingsValues() = std::move(values);
}

void Settings::Set(Value values) {
    SettingsValues() = std::move(values);
}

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
        node = const_cast<Value*>(node->Find(part));
        start = dot + 1;
    }
}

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

std::string Settings::GetString(const std::string& key, const std::string& fallback) {
    const Value* v = Find(key);
    return v != nullptr && v->IsString() ? v->AsString() : fallback;
}

double Settings::GetNumber(const std::string& key, double fallback) {
    const Value* v = Find(key);
    return v != nullptr && v->IsNumber() ? v->AsNumber() : fallback;
}

int Settings::GetInt(const std::string& key, int fallback) {
    const Value* v = Find(key);
    return v != nullptr && v->IsNumber() ? static_cast<int>(v->AsNumber()) : fallback;
}

bool Settings::GetBool(const std::string& key, bool fallback) {
    const Value* v = Find(key);
    return v != nullptr && v->IsBool() ? v->AsBool() : fallback;
}

const Value& Settings::all() {
    return SettingsValues();
}

}  // namespace platform
