// savetool: shows and writes the game's save files as JSON, for players and testers.
//
//   savetool dump FILE                      prints the record as JSON
//   savetool write [--library NAME] FILE    reads that JSON on standard input and writes the record
//
// The JSON is {"type": "DataSave" | "GameDataSave", "<field>": value, ...} with the fields in their
// stored order: bool arrays as arrays of booleans, lists as arrays of arrays, floats as numbers in
// their shortest form (a float that is not a number is written "NaN", "Infinity" or "-Infinity").
// Writing goes through the game's own save writer. Any failure is one line on standard error and
// a non-zero exit status.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "frontend/Data/SaveFile.h"
#include "platform/io/File.h"
#include "platform/io/Nrbf.h"

namespace {

using Json = nlohmann::ordered_json;

// Separate from plain runtime_error so that main can tell a wrong command line (the usage text
// alone, exit status 2) from a failed run (a "savetool: " line, exit status 1).
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- record to JSON ----

Json FloatJson(float f) {
    // JSON has no numbers for these values and the library would print them as null, so they go
    // out as strings. FloatOf reads the same three spellings back, so all of them must change
    // together.
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0.0f ? "Infinity" : "-Infinity";
    // The shortest text that reads back as this float, so 0.1f shows as 0.1.
    char text[64] = {};
    const auto result = std::to_chars(text, text + sizeof text, f);
    const double shortest = std::stod(std::string(text, result.ptr));
    // 0.1f gives the text "0.1", and the double 0.1 narrows back to the same float, so the output
    // shows 0.1 and not 0.10000000149011612. Going through a double rounds twice, so the result is
    // compared with f; on a mismatch the exact widened value is used, which is longer but loses
    // nothing.
    return static_cast<float>(shortest) == f ? shortest : static_cast<double>(f);
}

template <typename T>
Json ArrayJson(const std::vector<T>& values) {
    // Starting from an explicit array makes an empty list print as []. A default Json is null, and
    // BoolsOf and FloatLists refuse null when the dump is written back.
    Json a = Json::array();
    for (const T& v : values) {
        if constexpr (std::is_same_v<T, float>) {
            a.push_back(FloatJson(v));
        } else {
            a.push_back(static_cast<bool>(v));
        }
    }
    return a;
}

// The element type is deduced from the field, so the same call prints lists of booleans and lists
// of floats. Inner lists may differ in length or be empty.
template <typename T>
Json ListJson(const std::vector<std::vector<T>>& lists) {
    Json a = Json::array();
    for (const auto& l : lists) a.push_back(ArrayJson(l));
    return a;
}

// The ordered Json type prints keys in the order they are assigned here, so the order of these
// lines is the order of the dump. Each key must also be in the OnlyKeys list of FromJson and be
// read there, or a dumped record can no longer be written back.
Json ToJson(const DataSave& d) {
    Json j;
    j["type"] = DataSave::kClassName;
    j["Money"] = d.Money;
    j["ELO"] = FloatJson(d.ELO);
    j["GameToRank"] = d.GameToRank;
    j["OwnedCars"] = ArrayJson(d.OwnedCars);
    j["OwnedAdd"] = ListJson(d.OwnedAdd);
    j["OwnedColors"] = ListJson(d.OwnedColors);
    j["currentCar"] = d.currentCar;
    j["currentArena"] = d.currentArena;
    j["currentGameMode"] = d.currentGameMode;
    j["Control"] = d.Control;
    j["HighScoreRounds"] = d.HighScoreRounds;
    j["HighScoreSeconds"] = d.HighScoreSeconds;
    j["actives"] = ListJson(d.actives);
    j["activeColors"] = ListJson(d.activeColors);
    j["username"] = d.username;
    j["logged"] = d.logged;
    j["OwnedLevels"] = ArrayJson(d.OwnedLevels);
    j["tutorial"] = d.tutorial;
    j["wiki"] = d.wiki;
    return j;
}

// Overload for the other record type; the visitor in Dump picks between the two at compile time.
// The same tie to the key list in FromJson holds here.
Json ToJson(const GameDataSave& g) {
    Json j;
    j["type"] = GameDataSave::kClassName;
    j["currentArena"] = g.currentArena;
    j["currentRound"] = g.currentRound;
    j["currentContatore"] = g.currentContatore;
    j["timer"] = FloatJson(g.timer);
    return j;
}

// ---- JSON to record: every field present, of its type, and nothing else ----

class Fields {
public:
    // Refusing a non-object here lets the other members look up keys without checking again. An
    // input such as [] or 5 ends at this point.
    explicit Fields(const Json& j) : j_(j) {
        if (!j_.is_object()) throw std::runtime_error("the JSON is not an object");
    }

    // The typed getters all look their field up here, so an absent field is an error and never
    // falls back to a default.
    const Json& Get(const std::string& name) const {
        const auto found = j_.find(name);
        if (found == j_.end()) throw std::runtime_error("missing field " + name);
        return *found;
    }

    /// Refuses any key not in the list, so a misspelt field is not silently dropped.
    void OnlyKeys(std::initializer_list<std::string_view> names) const {
        for (const auto& item : j_.items()) {
            bool known = false;
            for (std::string_view n : names) known = known || item.key() == n;
            if (!known) throw std::runtime_error("unknown field " + item.key());
        }
    }

    int Int(const std::string& name) {
        const Json& v = Get(name);
        // A number written with a fraction or an exponent, such as 3.0, is stored as floating
        // point and is refused even when its value is whole.
        if (!v.is_number_integer()) throw std::runtime_error(name + " must be an integer");
        // Unsigned values need their own comparison, because reading a huge one as signed would
        // wrap: 18446744073709551615 would become -1 and pass the range test. With the split,
        // 2147483647 is accepted and 2147483648 is refused.
        if (v.is_number_unsigned()
                ? v.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<int>::max())
                : (v.get<std::int64_t>() < std::numeric_limits<int>::min() ||
                   v.get<std::int64_t>() > std::numeric_limits<int>::max())) {
            throw std::runtime_error(name + " is outside the 32-bit range");
        }
        return static_cast<int>(v.get<std::int64_t>());
    }

    // Static and handed the value itself, so that it serves both a single field and the elements
    // inside FloatLists; the name is used only in error messages. A string other than the three
    // special spellings falls through to the number check and is refused there.
    static float FloatOf(const Json& v, const std::string& name) {
        if (v.is_string()) {
            const std::string s = v.get<std::string>();
            if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
            if (s == "Infinity") return std::numeric_limits<float>::infinity();
            if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
        }
        if (!v.is_number()) throw std::runtime_error(name + " must be a number");
        const double d = v.get<double>();
        // Checked while still a double, since converting a value beyond the float range is
        // undefined behaviour. 1e39 is a valid double but above the float maximum of about 3.4e38,
        // so it is refused. Very small values are let through and may round to zero.
        if (std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max())) {
            throw std::runtime_error(name + " is outside the float range");
        }
        return static_cast<float>(d);
    }

    float Float(const std::string& name) { return FloatOf(Get(name), name); }

    bool Bool(const std::string& name) {
        const Json& v = Get(name);
        if (!v.is_boolean()) throw std::runtime_error(name + " must be true or false");
        return v.get<bool>();
    }

    std::string String(const std::string& name) {
        const Json& v = Get(name);
        if (!v.is_string()) throw std::runtime_error(name + " must be a string");
        return v.get<std::string>();
    }

    // Elements must be true or false; 0 and 1 are not converted. An empty array gives an empty
    // vector.
    static std::vector<bool> BoolsOf(const Json& v, const std::string& name) {
        if (!v.is_array()) throw std::runtime_error(name + " must be an array of booleans");
        std::vector<bool> out;
        for (const Json& e : v) {
            if (!e.is_boolean()) throw std::runtime_error(name + " must be an array of booleans");
            out.push_back(e.get<bool>());
        }
        return out;
    }

    std::vector<bool> Bools(const std::string& name) { return BoolsOf(Get(name), name); }

    // An error inside an inner list is reported under the outer field's name, without an index.
    std::vector<std::vector<bool>> BoolLists(const std::string& name) {
        const Json& v = Get(name);
        if (!v.is_array()) throw std::runtime_error(name + " must be an array of arrays");
        std::vector<std::vector<bool>> out;
        for (const Json& e : v) out.push_back(BoolsOf(e, name));
        return out;
    }

    std::vector<std::vector<float>> FloatLists(const std::string& name) {
        const Json& v = Get(name);
        if (!v.is_array()) throw std::runtime_error(name + " must be an array of arrays");
        std::vector<std::vector<float>> out;
        for (const Json& e : v) {
            if (!e.is_array()) throw std::runtime_error(name + " must be an array of arrays of numbers");
            std::vector<float> inner;
            for (const Json& f : e) inner.push_back(FloatOf(f, name));
            out.push_back(std::move(inner));
        }
        return out;
    }

private:
    // Held by reference, so the JSON must outlive this object. FromJson keeps to this by using its
    // Fields only within the call.
    const Json& j_;
};

// The "type" value picks the record and is compared with the same constants that ToJson writes.
// Any problem throws before a record is returned, so the caller never gets a half-filled one.
SaveRecord FromJson(const Json& j) {
    Fields f(j);
    const std::string type = f.String("type");
    if (type == DataSave::kClassName) {
        // Runs before the fields are read, so a misspelt key is reported as unknown under its own
        // spelling and not as the correct field missing.
        f.OnlyKeys({"type",
                    "Money",
                    "ELO",
                    "GameToRank",
                    "OwnedCars",
                    "OwnedAdd",
                    "OwnedColors",
                    "currentCar",
                    "currentArena",
                    "currentGameMode",
                    "Control",
                    "HighScoreRounds",
                    "HighScoreSeconds",
                    "actives",
                    "activeColors",
                    "username",
                    "logged",
                    "OwnedLevels",
                    "tutorial",
                    "wiki"});
        DataSave d;
        d.Money = f.Int("Money");
        d.ELO = f.Float("ELO");
        d.GameToRank = f.Int("GameToRank");
        d.OwnedCars = f.Bools("OwnedCars");
        d.OwnedAdd = f.BoolLists("OwnedAdd");
        d.OwnedColors = f.BoolLists("OwnedColors");
        d.currentCar = f.Int("currentCar");
        d.currentArena = f.Int("currentArena");
        d.currentGameMode = f.String("currentGameMode");
        d.Control = f.Int("Control");
        d.HighScoreRounds = f.Int("HighScoreRounds");
        d.HighScoreSeconds = f.Int("HighScoreSeconds");
        d.actives = f.BoolLists("actives");
        d.activeColors = f.FloatLists("activeColors");
        d.username = f.String("username");
        d.logged = f.Bool("logged");
        d.OwnedLevels = f.Bools("OwnedLevels");
        d.tutorial = f.Bool("tutorial");
        d.wiki = f.Bool("wiki");
        return d;
    }
    if (type == GameDataSave::kClassName) {
        f.OnlyKeys({"type", "currentArena", "currentRound", "currentContatore", "timer"});
        // C++ leaves the evaluation order of these arguments open, so when several fields are bad,
        // which one is reported may depend on the compiler.
        GameDataSave g(f.Int("currentArena"), f.Int("currentRound"), f.Int("currentContatore"),
                       f.Float("timer"));
        return g;
    }
    throw std::runtime_error("type must be \"DataSave\" or \"GameDataSave\"");
}

int Dump(const std::string& file) {
    // A folder, a FIFO or a device is named as what it is (by the reader); only nothing is "no
    // such file".
    const std::optional<SaveRecord> record = SaveFile::Read(file);
    if (!record) throw std::runtime_error(file + ": no such file");
    const Json j = std::visit([](const auto& r) { return ToJson(r); }, *record);
    // One field a line, each value compact: easy to read and to diff.
    std::string text = "{";
    // The first field follows the opening brace directly and later ones need a comma before the
    // line break, so the separator changes after the first pass and no trailing comma is left.
    const char* separator = "\n  ";
    for (const auto& item : j.items()) {
        // Dumping the key as a JSON value adds its quotes and escapes. The whole text is built
        // before printing, so if dump throws, as it does on a string that is not valid UTF-8,
        // nothing has reached standard output.
        text += separator + Json(item.key()).dump() + ": " + item.value().dump();
        separator = ",\n  ";
    }
    std::cout << text << "\n}\n";
    return 0;
}

// Refuses what a plain parse would take silently: a key given twice in one object (the parse
// keeps one of them), and nesting deeper than a save's fields ever go.
class StrictJson : public nlohmann::json_sax<Json> {
public:
    // A save needs three levels: the object, a list and its inner lists. The limit leaves room
    // above that; the 17th nested opening is refused.
    static constexpr std::size_t kMaxDepth = 16;

    // The value callbacks accept everything, since types are checked later by Fields. Returning
    // true tells the parser to go on, false stops it.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Open(true); }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool key(string_t& name) override {
        std::vector<std::string>& keys = levels_.back().keys;
        if (std::find(keys.begin(), keys.end(), name) != keys.end()) {
            problem_ = "the key \"" + name + "\" is given twice in one object";
            return false;
        }
        keys.push_back(name);
        return true;
    }
    // Like the other callbacks that return false, this sets problem_ first, because Write uses
    // that text as its error message.
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& e) override {
        problem_ = std::string("the input is not JSON: ") + e.what();
        return false;
    }

    const std::string& problem() const { return problem_; }

private:
    // One entry for each object or array still open; the keys stay empty for an array.
    struct Level {
        bool object = false;
        std::vector<std::string> keys;
    };
    bool Open(bool object) {
        // Tested before the push, so the stack never holds more than kMaxDepth entries.
        if (levels_.size() >= kMaxDepth) {
            problem_ = "the input nests deeper than " + std::to_string(kMaxDepth) + " levels";
            return false;
        }
        levels_.push_back({object, {}});
        return true;
    }
    bool Close() {
        levels_.pop_back();
        return true;
    }

    std::vector<Level> levels_;
    std::string problem_;
};

int Write(const std::string& file) {
    // Standard input can be read only once and the text is parsed twice, so it is kept whole in
    // memory.
    const std::string text{std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>()};
    StrictJson strict;
    // This pass builds no tree; it only checks. It has to come before the real parse, which would
    // already have merged duplicate keys.
    if (!Json::sax_parse(text, &strict)) throw std::runtime_error(strict.problem());
    Json j;
    try {
        j = Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw std::runtime_error(std::string("the input is not JSON: ") + e.what());
    }
    // FromJson finishes before SaveFile::Write is entered, so input that fails a check never gets
    // as far as the target file.
    SaveFile::Write(file, FromJson(j));
    return 0;
}

// Exception texts can contain line breaks, for instance from a key quoted in the message;
// replacing them keeps a failure to a single line. Works on its own copy of the text.
std::string OneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    return text;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
        if (args.size() == 2 && args[0] == "write") return Write(args[1]);
        if (args.size() == 4 && args[0] == "write" && args[1] == "--library") {
            // Set before Write, so that the name is in place when the record is written.
            SaveFile::SetLibraryName(args[2]);
            return Write(args[3]);
        }
        // Thrown inside the try so that the handler below prints it. That handler must stay ahead
        // of the std::exception one, which would also match and turn the exit status into 1.
        throw UsageError("usage: savetool dump FILE | savetool write [--library NAME] FILE");
    } catch (const UsageError& e) {
        std::cerr << e.what() << '\n';
        return 2;
    } catch (const std::exception& e) {
        std::cerr << "savetool: " << OneLine(e.what()) << '\n';
        return 1;
    }
}
