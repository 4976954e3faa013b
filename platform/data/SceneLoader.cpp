/*
 * Builds detached object trees from JSON specs for scenes and templates. A builder works in two
 * passes: adding a root creates its objects, components and plain field values and queues the
 * references by path, and finishing looks the queued paths up once all roots exist. A spec that
 * names a template loads it through the asset library, whose loader runs a builder of its own, so
 * template files nest. Errors are LoadErrors that carry the source and, inside a tree, the
 * object's path.
 */
#include "platform/data/SceneLoader.h"

#include <algorithm>
#include <filesystem>
#include <functional>

#include "platform/core/Assets.h"
#include "platform/core/Errors.h"
#include "platform/core/Layers.h"
#include "platform/core/Reflection.h"
#include "platform/data/Content.h"
#include "platform/data/Json.h"

namespace platform {
namespace {

// The templates whose files are being built, outermost first: a template met again while it is
// on this list is part of a cycle.
std::vector<std::string>& TemplatesBeingBuilt() {
    static std::vector<std::string> names;
    return names;
}

// Spells out the loop for an error message, or gives an empty string when the name is not being
// built. With a, b and c under construction, asking for b gives 'b' -> 'c' -> 'b'; a is left out
// because it only leads into the loop.
std::string CycleThrough(const std::string& name) {
    const std::vector<std::string>& building = TemplatesBeingBuilt();
    const auto first = std::find(building.begin(), building.end(), name);
    if (first == building.end()) return {};
    std::string cycle;
    for (auto it = first; it != building.end(); ++it) cycle += "'" + *it + "' -> ";
    return cycle + "'" + name + "'";
}

}  // namespace

// The state of one build: the roots made so far, the references still to be resolved, and the
// object whose component is being loaded. A nested template gets its own Context, so its paths and
// holder do not mix with those of the file that uses it.
class SceneBuilder::Context final : public LoadContext {
public:
    explicit Context(std::string source) : source_(std::move(source)) {}

    // Null and template references are assigned on the spot. A path is only queued, because the
    // object it names may come later in the file.
    void ResolveObject(const Value& spec, std::function<void(GameObject*)> assign) override {
        if (spec.IsNull()) {
            assign(nullptr);
            return;
        }
        // A template's root: the template itself, not a copy, as a sound object copied where it is
        // needed. Templates are whole once loaded, so this resolves at once.
        if (const Value* templateName = spec.IsObject() ? spec.Find("template") : nullptr) {
            auto tmpl = std::dynamic_pointer_cast<Template>(LoadAsset(Template::kKind, *templateName));
            // A template still under construction is in the library without a prototype, so a
            // field that refers to it ends here.
            if (!tmpl || !tmpl->prototype)
                throw LoadError(where + ": template " + ToText(*templateName) + " is not loaded");
            assign(tmpl->prototype.get());
            return;
        }
        const Value* path = spec.IsObject() ? spec.Find("ref") : nullptr;
        if (path == nullptr || !path->IsString()) {
            throw LoadError(where + ": expected a reference {\"ref\": \"path\"} or {\"template\": \"name\"}");
        }
        // The holder and the error location are stored with the path because both will have
        // changed by the time Resolve runs. An empty path is accepted and means the holder itself.
        pending_.push_back({path->AsString(), holder_, std::move(assign), where});
    }

    // Builds one object and, by recursion, its children. The order matters: template or new object
    // first, then the object's own values, then components, overrides and children. The path
    // arguments serve only error messages.
    std::unique_ptr<GameObject> BuildObject(const Value& spec, const std::string& parentPath) {
        if (!spec.IsObject())
            throw LoadError(source_ + ": " + parentPath + ": an object must be a JSON object");
        const Value* templateName = spec.Find("template");
        std::unique_ptr<GameObject> object;
        // The name is read before anything else, since the error path of this object is made from
        // it.
        std::string name = spec.Find("name") != nullptr ? Read<std::string>(spec, "name", parentPath) : "";
        const std::string path = parentPath + "/" + (name.empty() ? std::string("GameObject") : name);
        static const char* kObjectKeys[] = {"name",     "tag",      "layer",    "active",
                                            "position", "rotation", "scale",    "components",
                                            "children", "template", "overrides"};
        // Keys are checked before the template is loaded or an object is made, so a misspelt key
        // is an error rather than a value silently ignored.
        for (const auto& [key, value] : spec.AsObject()) {
            bool known = false;
            for (const char* k : kObjectKeys) known |= key == k;
            if (!known) throw LoadError(source_ + ": " + path + ": unknown key '" + key + "'");
        }
        if (templateName != nullptr) {
            where = source_ + ": " + path + ": template";
            auto tmpl = std::dynamic_pointer_cast<Template>(LoadAsset(Template::kKind, *templateName));
            // A missing prototype can mean that this template is itself being built further up the
            // call chain. The cycle text is tried first since it tells more than "is not loaded".
            if (!tmpl || !tmpl->prototype) {
                const std::string cycle =
                    templateName->IsString() ? CycleThrough(templateName->AsString()) : "";
                if (!cycle.empty()) throw LoadError(source_ + ": " + path + ": template cycle " + cycle);
                throw LoadError(source_ + ": " + path + ": template " + ToText(*templateName) +
                                " is not loaded");
            }
            // The prototype is shared by all uses of the template, so the object is a copy of it.
            // Without a name in the spec, the copy keeps the one it came with.
            object = CloneDetached(*tmpl->prototype);
            if (!name.empty()) object->SetName(name);
        } else {
            if (spec.Has("overrides")) throw LoadError(source_ + ": " + path + ": overrides need a template");
            object = std::make_unique<GameObject>(name.empty() ? std::string("GameObject") : name);
        }
        // The path is made again because the name may have come from the template. For a nameless
        // spec whose template root is called "Car", the earlier path ends in "/GameObject" and
        // this one in "/Car".
        const std::string objectPath = parentPath + "/" + object->name();
        if (spec.Has("tag")) {
            const std::string t = Read<std::string>(spec, "tag", objectPath);
            if (!Content::IsKnownTag(t))
                throw LoadError(source_ + ": " + objectPath + ": tag: unknown tag '" + t + "'");
            object->SetTag(t);
        }
        if (const Value* layer = spec.Find("layer")) {
            if (layer->IsString()) {
                // A negative number is how an unknown layer name shows. A layer that is not a
                // string has to load as an integer.
                const int n = Layers::NameToLayer(layer->AsString());
                if (n < 0)
                    throw LoadError(source_ + ": " + objectPath + ": layer: unknown layer '" +
                                    layer->AsString() + "'");
                object->SetLayer(n);
            } else {
                object->SetLayer(Read<int>(spec, "layer", objectPath));
            }
        }
        if (spec.Has("active")) object->SetActive(Read<bool>(spec, "active", objectPath));
        if (spec.Has("position"))
            object->transform().SetLocalPosition(Read<Vector3>(spec, "position", objectPath));
        if (spec.Has("rotation"))
            object->transform().SetLocalRotation(Read<Quaternion>(spec, "rotation", objectPath));
        // Scale may be a single number or a full vector, so the plain number is handled before the
        // vector codec sees it.
        if (const Value* scale = spec.Find("scale")) {
            if (scale->IsNumber()) {
                object->transform().SetLocalScale(Vector3(scale->AsFloat()));
            } else {
                object->transform().SetLocalScale(Read<Vector3>(spec, "scale", objectPath));
            }
        }
        if (const Value* components = spec.Find("components")) {
            if (!components->IsArray())
                throw LoadError(source_ + ": " + objectPath + ": components: expected an array");
            for (const Value& c : components->AsArray()) AddComponent(*object, c, objectPath);
        }
        // Overrides come after the components, so they can also reach a component this spec has
        // just added. They come before the children, so a child path finds what the template
        // brought and not what this spec lists under "children".
        if (const Value* overrides = spec.Find("overrides")) ApplyOverrides(*object, *overrides, objectPath);
        if (const Value* children = spec.Find("children")) {
            if (!children->IsArray())
                throw LoadError(source_ + ": " + objectPath + ": children: expected an array");
            for (const Value& c : children->AsArray()) object->AdoptChild(BuildObject(c, objectPath), false);
        }
        return object;
    }

    // Runs once the whole set of roots stands, which lets references point forwards or into
    // another root. The first path that finds nothing throws and the rest stay unassigned.
    void Resolve(const std::vector<GameObject*>& roots) {
        for (auto& p : pending_) {
            GameObject* target = Lookup(p.path, p.holder, roots);
            if (target == nullptr) throw LoadError(p.where + ": no object at path '" + p.path + "'");
            where = p.where;
            p.assign(target);
        }
        pending_.clear();
    }

    const std::string& source() const { return source_; }

private:
    // One reference waiting for Resolve: the path as written, the object that relative paths start
    // from, the setter for the field, and the location for error messages.
    struct Pending {
        std::string path;
        GameObject* holder = nullptr;
        std::function<void(GameObject*)> assign;
        std::string where;
    };

    // Loads one key of an object spec through its field codec and puts source, path and key in
    // front of any error. The key must be present, since the result of Find is dereferenced;
    // callers test for it first.
    template <class V>
    V Read(const Value& spec, const char* key, const std::string& path) {
        V out{};
        where = source_ + ": " + path + ": " + key;
        try {
            FieldCodec<V>::Load(out, *spec.Find(key), *this);
        } catch (const LoadError& e) {
            throw LoadError(where + ": " + e.what());
        }
        return out;
    }

    // Names a template in error messages; a spec that is not a string is shown only as "(spec)".
    static std::string ToText(const Value& v) { return v.IsString() ? "'" + v.AsString() + "'" : "(spec)"; }

    // The keys and the type are checked before the component is created. The enabled flag is set
    // before the fields are loaded.
    void AddComponent(GameObject& object, const Value& spec, const std::string& path) {
        if (!spec.IsObject()) throw LoadError(source_ + ": " + path + ": a component must be a JSON object");
        const Value* type = spec.Find("type");
        if (type == nullptr || !type->IsString())
            throw LoadError(source_ + ": " + path + ": component without a type");
        for (const auto& [key, value] : spec.AsObject()) {
            if (key != "type" && key != "enabled" && key != "fields") {
                throw LoadError(source_ + ": " + path + ": " + type->AsString() + ": unknown key '" + key +
                                "'");
            }
        }
        const TypeInfo* info = TypeRegistry::Instance().Find(type->AsString());
        if (info == nullptr) {
            throw LoadError(source_ + ": " + path + ": type: unknown component type '" + type->AsString() +
                            "'");
        }
        Component& c = object.AddComponent(*info);
        if (spec.Has("enabled")) c.SetEnabled(Read<bool>(spec, "enabled", path));
        if (const Value* fields = spec.Find("fields")) LoadInto(c, *fields, path);
    }

    void LoadInto(Component& c, const Value& fields, const std::string& path) {
        if (!fields.IsObject())
            throw LoadError(source_ + ": " + path + ": " + c.TypeName() + ": fields must be an object");
        // Relative references queued during LoadFields start from this object, so it has to be set
        // before the call.
        holder_ = &c.gameObject();
        where = source_ + ": " + path;
        LoadFields(&c, c.typeInfo().fields, fields, *this, c.TypeName());
        holder_ = nullptr;
    }

    // Each key is "child/path:Type", or just "Type" for the instance itself. "Body/Lamp:Light"
    // splits into the child "Body/Lamp" and the type "Light". The split is at the last colon, so a
    // child name may contain colons but a type name may not.
    void ApplyOverrides(GameObject& instance, const Value& overrides, const std::string& path) {
        if (!overrides.IsObject()) throw LoadError(source_ + ": " + path + ": overrides: expected an object");
        for (const auto& [key, fields] : overrides.AsObject()) {
            const std::size_t colon = key.rfind(':');
            const std::string childPath = colon == std::string::npos ? std::string() : key.substr(0, colon);
            const std::string typeName = colon == std::string::npos ? key : key.substr(colon + 1);
            GameObject* target = &instance;
            if (!childPath.empty()) {
                Transform* t = instance.transform().Find(childPath);
                if (t == nullptr)
                    throw LoadError(source_ + ": " + path + ": overrides: no child '" + childPath + "'");
                target = &t->gameObject();
            }
            // This name is taken for the object itself before components are searched.
            if (typeName == kObjectOverride) {
                OverrideObject(*target, fields, path + (childPath.empty() ? "" : "/" + childPath));
                continue;
            }
            // With several components of the same type on the object, the first one is meant; the
            // others cannot be reached by an override.
            Component* c = nullptr;
            for (const auto& candidate : target->components()) {
                if (candidate->TypeName() == typeName) {
                    c = candidate.get();
                    break;
                }
            }
            if (c == nullptr) {
                throw LoadError(source_ + ": " + path + ": overrides: '" + key +
                                "' names no component on that object");
            }
            // "enabled" is the component's switch and is applied here. It is taken out of a copy,
            // so that only real fields reach LoadInto and the spec stays unchanged.
            Value copy = fields;
            if (const Value* enabled = fields.Find("enabled")) {
                if (!enabled->IsBool())
                    throw LoadError(source_ + ": " + path + ": overrides: enabled must be true or false");
                c->SetEnabled(enabled->AsBool());
                auto& members = copy.AsObject();
                members.erase(std::remove_if(members.begin(), members.end(),
                                             [](const auto& m) { return m.first == "enabled"; }),
                              members.end());
            }
            LoadInto(*c, copy, path + (childPath.empty() ? "" : "/" + childPath));
        }
    }

    /// "Child:GameObject" overrides the object itself rather than one of its components: its
    /// active flag, so a scene can show a part of a template that starts hidden, and its local
    /// position and rotation, so one template (a spawner and its points) can be laid out anew in
    /// each arena. Its name, tag and layer stay the template's, since code finds them.
    static constexpr const char* kObjectOverride = "GameObject";

    // Only the listed keys are touched; whatever is not named keeps the template's value. Position
    // and rotation are local, so they are relative to the target's parent.
    void OverrideObject(GameObject& target, const Value& fields, const std::string& path) {
        if (!fields.IsObject())
            throw LoadError(source_ + ": " + path + ": overrides: GameObject: expected an object");
        for (const auto& [key, value] : fields.AsObject()) {
            if (key == "active") {
                if (!value.IsBool())
                    throw LoadError(source_ + ": " + path + ": overrides: active must be true or false");
                target.SetActive(value.AsBool());
            } else if (key == "position") {
                target.transform().SetLocalPosition(Read<Vector3>(fields, "position", path));
            } else if (key == "rotation") {
                target.transform().SetLocalRotation(Read<Quaternion>(fields, "rotation", path));
            } else {
                throw LoadError(source_ + ": " + path +
                                ": overrides: GameObject: only 'active', 'position' and 'rotation' can be "
                                "set, not '" +
                                key + "'");
            }
        }
    }

    // Looks at direct children only, and takes the first when names repeat.
    static GameObject* ChildNamed(GameObject& parent, const std::string& name) {
        for (const auto& child : parent.children()) {
            if (child->name() == name) return child.get();
        }
        return nullptr;
    }

    // Walks a path to an object, or gives null. A leading slash starts at one of this build's
    // roots, so a reference inside a template cannot reach the scene that uses it. Otherwise the
    // walk starts at the holder: from "Gun", "../Muzzle" goes up to the parent and down to its
    // child "Muzzle".
    static GameObject* Lookup(const std::string& path, GameObject* holder,
                              const std::vector<GameObject*>& roots) {
        std::vector<std::string> parts;
        std::size_t start = path[0] == '/' ? 1 : 0;
        // The bound includes the size itself, so an empty path or one with a trailing slash yields
        // a last empty part instead of stopping early. "A/" splits into "A" and "".
        while (start <= path.size()) {
            const std::size_t slash = path.find('/', start);
            parts.push_back(
                path.substr(start, slash == std::string::npos ? std::string::npos : slash - start));
            if (slash == std::string::npos) break;
            start = slash + 1;
        }
        GameObject* current = nullptr;
        std::size_t i = 0;
        if (!path.empty() && path[0] == '/') {
            // A lone "/" names no root.
            if (parts.empty() || parts[0].empty()) return nullptr;
            for (GameObject* r : roots) {
                if (r->name() == parts[0]) {
                    current = r;
                    break;
                }
            }
            i = 1;
        } else {
            current = holder;
        }
        for (; current != nullptr && i < parts.size(); ++i) {
            // Empty parts and "." stay where they are, so "A//B" and "A/./B" both mean "A/B".
            if (parts[i] == "." || parts[i].empty()) continue;
            // Going up from a root gives null, which ends the loop and is reported by Resolve as a
            // path without an object.
            current = parts[i] == ".." ? current->parent() : ChildNamed(*current, parts[i]);
        }
        return current;
    }

    std::string source_;
    GameObject* holder_ = nullptr;
    std::vector<Pending> pending_;

    friend class SceneBuilder;
    // The finished roots belong to the context until Finish hands them over; if the build throws,
    // they are destroyed with the builder.
    std::vector<std::unique_ptr<GameObject>> roots_;
};

SceneBuilder::SceneBuilder(std::string sourceName)
    : context_(std::make_unique<Context>(std::move(sourceName))) {}
SceneBuilder::~SceneBuilder() = default;

// The empty parent path makes a root's own path "/Name", the same form that absolute references
// use.
void SceneBuilder::AddRoot(const Value& objectSpec) {
    context_->roots_.push_back(context_->BuildObject(objectSpec, ""));
}

// Call it once, after the last AddRoot: it empties the queue and moves the roots out. The plain
// pointers taken for the lookup stay valid because moving a unique_ptr does not move its object.
std::vector<std::unique_ptr<GameObject>> SceneBuilder::Finish() {
    std::vector<GameObject*> roots;
    for (auto& r : context_->roots_) roots.push_back(r.get());
    context_->Resolve(roots);
    return std::move(context_->roots_);
}

// Only "objects" is built; each other top-level key is passed on unread in sceneValues. References
// are resolved after the loop, so the place of "objects" among the keys does not matter.
BuiltScene BuildScene(const Value& scene, const std::string& sourceName) {
    BuiltScene built;
    built.sceneValues = Value::MakeObject();
    if (!scene.IsObject()) throw LoadError(sourceName + ": a scene file must be a JSON object");
    SceneBuilder builder(sourceName);
    for (const auto& [key, value] : scene.AsObject()) {
        if (key == "objects") {
            if (!value.IsArray()) throw LoadError(sourceName + ": objects: expected an array");
            for (const Value& o : value.AsArray()) builder.AddRoot(o);
        } else {
            built.sceneValues.Set(key, value);
        }
    }
    built.roots = builder.Finish();
    return built;
}

BuiltScene BuildSceneFile(const std::string& path, const std::string& sceneName) {
    // Errors name the bare file, "arena.json" for "content/scenes/arena.json", except those from
    // reading and parsing, which carry the full path.
    BuiltScene built = BuildScene(ReadJsonFile(path), std::filesystem::path(path).filename().string());
    built.name = sceneName;
    return built;
}

// Turns a scene name into a path through the index, an object that maps names to file names. The
// index is read from disk on each call, so a change to it counts at the next lookup.
std::string SceneFile(const std::string& sceneName) {
    const Value index = ReadJsonFile(Content::Path("scenes/index.json"));
    const Value* file = index.Find(sceneName);
    if (file == nullptr || !file->IsString())
        throw LoadError("no scene named '" + sceneName + "' in scenes/index.json");
    return Content::Path("scenes/" + file->AsString());
}

// Teaches the asset library to make a template from its name. The loader can be entered again
// while it runs, because building one template may load others.
void RegisterTemplateLoader() {
    AssetLibrary::Instance().RegisterLoader(Template::kKind, [](const Value& spec) -> std::shared_ptr<Asset> {
        if (!spec.IsString()) throw LoadError("a template is named by a string");
        const std::string name = spec.AsString();
        // A slash in the name is fine and leads to a subfolder, but two dots in a row are refused
        // wherever they stand, so "a..b" fails as well.
        if (name.find("..") != std::string::npos)
            throw LoadError("template name '" + name + "' leaves the folder");
        auto tmpl = std::make_shared<Template>();
        tmpl->name = name;
        // Cached before it is built, so a template that names itself gets this same one.
        AssetLibrary::Instance().Put(Template::kKind, name, tmpl);
        // The name is on the list exactly while its file is read and built, and both ways out take
        // it off again. If A uses B and B uses A, the inner request for A finds the early entry
        // without a prototype, and the list supplies 'A' -> 'B' -> 'A' for the message.
        std::vector<std::string>& building = TemplatesBeingBuilt();
        building.push_back(name);
        try {
            const std::string path = Content::Path("templates/" + name + ".json");
            SceneBuilder builder("templates/" + name + ".json");
            builder.AddRoot(ReadJsonFile(path));
            auto roots = builder.Finish();
            // A template file holds one object and AddRoot ran once, so the front is the only
            // root. Setting the prototype last, after Finish, means that others never see a
            // template with unresolved references.
            tmpl->prototype = std::move(roots.front());
        } catch (...) {
            building.pop_back();
            // Replaces the early entry, so that no template without a prototype stays behind after
            // a failure. The exception then goes on to the template or scene that asked for this
            // one.
            AssetLibrary::Instance().Put(Template::kKind, name, nullptr);
            throw;
        }
        building.pop_back();
        return tmpl;
    });
}

}  // namespace platform
