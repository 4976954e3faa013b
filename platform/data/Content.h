#pragma once
// Where the game's data lives, the tag and layer tables, and the settings.
//
// Design decisions:
// - The content folder is set by the executable (--content, else $CARCOMBAT_CONTENT_DIR, else the
//   folder the build came from); every data path is relative to it.
// - Settings are content/settings.json with keys overridden by a user file (--settings); a key is
//   a dotted path ("web.baseUrl"). Secrets never live in these files: a setting names the
//   environment variable that holds one.
// - Loading checks every file: it must hold one JSON object; a key that the defaults file has
//   must keep the default's type in the user file; a key with a SettingRule must have the rule's
//   type and lie in its range. A break is a LoadError naming the file and the key; nothing is
//   taken silently, and a value that was refused never falls back to a default.
#include <limits>
#include <set>
#include <string>
#include <vector>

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

/// What one setting must hold.
struct SettingRule {
    std::string key;  ///< dotted path
    Value::Kind kind = Value::Kind::Number;
    double min = -std::numeric_limits<double>::infinity();            ///< numbers: lowest value taken
    double max = std::numeric_limits<double>::infinity();             ///< numbers: highest value taken
    bool aboveMin = false;                                            ///< numbers: min itself is refused
    bool whole = false;                                               ///< numbers: no fraction
    bool nonEmpty = false;                                            ///< strings: "" is refused
    std::size_t maxLength = std::numeric_limits<std::size_t>::max();  ///< strings: bytes

    static SettingRule Number(std::string key, double min, double max, bool aboveMin = false);
    static SettingRule Whole(std::string key, double min, double max);
    static SettingRule Text(std::string key, bool nonEmpty = false,
                            std::size_t maxLength = std::numeric_limits<std::size_t>::max());
    static SettingRule Flag(std::string key);
};

class Settings {
public:
    /// Loads content/settings.json, then the overrides file when given (empty: none), checking
    /// both (see above). Throws LoadError naming the file and the key; the settings then stay as
    /// they were.
    static void Load(const std::string& overridesFile = {}, const std::vector<SettingRule>& rules = {});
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
