#pragma once
// Scenes and templates from their files (the format is the content guide's).
//
// Design decisions:
// - A file becomes a tree of detached objects; references ({"ref": path}) are resolved once every
//   object of the file exists, so they may point forwards. Only then is the tree attached, so Awake
//   and OnEnable see a whole scene with its references set.
// - Paths: "/A/B" starts at a root of the file (in a template, at the template's root, named as
//   in the file); "B/C" starts at the object holding the field; ".." is the parent.
// - A reference may also name a template's root ({"template": "effects/ArmBeep"}, with
//   "component" for one of its components): the template itself, shared by every copy of the
//   holder, for code that copies that object when it needs one.
// - Templates are loaded on first use through the asset library ("template" kind) and cached; a
//   template may refer to itself (a wreck that spawns a wreck) without recursion.
// - A template instance's overrides name a component ("Type" or "Child/Path:Type") and its fields,
//   or the object itself ("Child/Path:GameObject", only {"active": bool}).
// - Every fault is a LoadError naming the file, the object path and the key.
#include <memory>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Value.h"

namespace platform {

struct BuiltScene {
    std::string name;
    std::vector<std::unique_ptr<GameObject>> roots;
    Value sceneValues;  // everything of the file but "objects": sky, gravity, ...
};

/// Builds a file's objects step by step (a scene load spread over frames) or at once.
class SceneBuilder {
public:
    explicit SceneBuilder(std::string sourceName);
    ~SceneBuilder();
    /// Builds one top-level object of the file.
    void AddRoot(const Value& objectSpec);
    /// Resolves every reference; returns the roots. The builder is spent afterwards.
    std::vector<std::unique_ptr<GameObject>> Finish();

private:
    class Context;
    std::unique_ptr<Context> context_;
};

/// Reads and builds a whole scene file.
BuiltScene BuildSceneFile(const std::string& path, const std::string& sceneName);
/// Builds objects from a scene value made in code (tests).
BuiltScene BuildScene(const Value& scene, const std::string& sourceName);
/// Registers the "template" asset loader reading content/templates/<name>.json.
void RegisterTemplateLoader();
/// The file of a scene name from content/scenes/index.json; LoadError when unknown.
std::string SceneFile(const std::string& sceneName);

}  // namespace platform
