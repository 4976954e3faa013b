#pragma once
// Named assets loaded on demand and shared: templates, clips, sprites, materials, meshes.
//
// Design decisions:
// - Each module registers a loader for its kind ("template", "clip", ...); a loader receives the
//   asset's spec (a name, or an object such as {"primitive": "box"}) and returns the asset.
// - Assets named by a string are cached per kind and name; specs that are objects are made anew.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "platform/core/Reflection.h"
#include "platform/core/Value.h"

namespace platform {

class AssetLibrary {
public:
    using Loader = std::function<std::shared_ptr<Asset>(const Value& spec)>;

    static AssetLibrary& Instance();
    ~AssetLibrary();
    void RegisterLoader(const std::string& kind, Loader loader);
    bool HasLoader(const std::string& kind) const { return loaders_.count(kind) != 0; }
    /// The asset; throws LoadError when the kind has no loader or the loader fails.
    std::shared_ptr<Asset> Load(const std::string& kind, const Value& spec);
    /// Puts an asset made in code under a name (tests, generated content).
    void Put(const std::string& kind, const std::string& name, std::shared_ptr<Asset> asset);
    /// Forgets cached assets and releases them (a new content folder, or between tests): copies
    /// already made live on, but a template no longer in the cache cannot be copied again.
    void ClearCache();

private:
    std::map<std::string, Loader> loaders_;
    std::map<std::pair<std::string, std::string>, std::shared_ptr<Asset>> cache_;
};

}  // namespace platform
