#pragma once
// Where the game's data lives, the tag and layer tables, and the settings.
//
// Design decisions:
// - The content folder is set by the executable (--content, else $CARCOMBAT_CONTENT_DIR, else the
//   folder the build came from); every data path is relative to it.
// - Settings are content/settings.json with keys overridden by a user file (--settings); a key is
//   a dotted path ("web.baseUrl"). Secrets never live in these files: a setting names the
//   environment variable that holds one.
#include <set>
#include <string>

#include "platform/core/Value.h"

namespace platform {

class Content {
public:
    static const std::string& root();
    static void SetRoot(std::string path);
    /// Makes this the content folder: its tables are read, assets of an earlier folder are
    /// forgotten and templates load from it.
    static void Open(std::string path);
    /// root() + "/" + relative.
    static std::string Path(const std::string& relative);

    /// Reads tags.json and layers.json; missing files leave the built-in tables.
    static void LoadTables();
    static bool IsKnownTag(const std::string& tag);
    /// The layer pairs that never collide, as layers.json lists them ([["Projectile", "Projectile"]]).
    static const Value& IgnoredLayerCollisions();
    static void SetTags(std::set<std::string> tags);
};

class Settings {
public:
    /// Loads content/settings.json, then the overrides file when given (empty: none).
    static void Load(const std::string& overridesFile = {});
    /// Replaces every value (tests).
    static void Set(Value values);
    /// Sets one dotted key (tests, the command line).
    static void Put(const std::string& key, Value value);
    static const Value* Find(const std::string& key);
    static std::string GetString(const std::string& key, const std::string& fallback = {});
    static double GetNumber(const std::string& key, double fallback = 0.0);
    static int GetInt(const std::string& key, int fallback = 0);
    static bool GetBool(const std::string& key, bool fallback = false);
    static const Value& all();
};

}  // namespace platform
