/*
 * Turns the JSON description of the named axes into an InputConfig, and stops with a LoadError at
 * the first thing it can't accept. LoadInputConfig reads the file and hands the value to
 * ParseInputConfig, which walks the list and makes one AxisReader per entry. The reader checks
 * each value's type and range and carries the text that says where in the file an error lies. An
 * axis joins the result after its whole entry has passed, so callers get a complete configuration
 * or an exception.
 */
#include "platform/input/InputConfig.h"

#include <set>

#include "platform/core/Errors.h"
#include "platform/data/Json.h"

namespace platform {
namespace {

// Builds messages such as: content/input.json: axes[2] ("Fire1"): gravity: must not be negative.
// The index is there from the start, the name once Named has run.
class AxisReader {
public:
    AxisReader(const std::string& source, std::size_t index)
        : where_(source + ": axes[" + std::to_string(index) + "]") {}

    void Named(const std::string& name) { where_ += " (\"" + name + "\")"; }
    // Throws in every case; the checks below rely on that and use the value right after them
    // without an else.
    [[noreturn]] void Fail(const std::string& key, const std::string& what) const {
        throw LoadError(where_ + ": " + key + ": " + what);
    }

    // Zero passes even with nonNegative set. Only "scale" is read without that limit, so a
    // negative scale is accepted.
    float Number(const Value& v, const std::string& key, bool nonNegative) const {
        if (!v.IsNumber()) Fail(key, "expected a number");
        const float f = v.AsFloat();
        if (nonNegative && f < 0.0f) Fail(key, "must not be negative");
        return f;
    }
    bool Bool(const Value& v, const std::string& key) const {
        if (!v.IsBool()) Fail(key, "expected true or false");
        return v.AsBool();
    }
    // The digital test comes first, so "mouse:x" under "positive" is reported as analogue, and
    // under "analog" as a pointer position. "touch1:down" is digital and passes the first test
    // under "positive", then fails the second. Mouse movement and tilt remain usable under
    // "analog".
    Control ParseOne(const Value& v, const std::string& key, bool wantDigital) const {
        if (!v.IsString()) Fail(key, "expected a control name such as \"key:w\" or \"pad1:leftx\"");
        Control c;
        if (!ParseControl(v.AsString(), c)) Fail(key, "unknown control \"" + v.AsString() + "\"");
        if (c.digital() != wantDigital) {
            Fail(key, "\"" + v.AsString() + "\" is " +
                          (c.digital() ? "a button; list it under positive or negative"
                                       : "an analogue control; list it under analog"));
        }
        if (c.kind == ControlKind::MouseX || c.kind == ControlKind::MouseY || c.kind == ControlKind::TouchX ||
            c.kind == ControlKind::TouchY || c.kind == ControlKind::TouchDown) {
            Fail(key, "\"" + v.AsString() + "\" is a pointer position, read it through the pointer API");
        }
        return c;
    }
    // A bare string counts as a list of one: "key:w" gives the same result as ["key:w"]. An empty
    // list is accepted and binds nothing.
    std::vector<Control> Digital(const Value& v, const std::string& key) const {
        std::vector<Control> out;
        if (v.IsString()) {
            out.push_back(ParseOne(v, key, true));
            return out;
        }
        if (!v.IsArray()) Fail(key, "expected a list of control names");
        for (const Value& item : v.AsArray()) out.push_back(ParseOne(item, key, true));
        return out;
    }
    std::vector<AnalogBinding> Analog(const Value& v) const {
        std::vector<AnalogBinding> out;
        if (!v.IsArray()) Fail("analog", "expected a list of {\"control\": ...} entries");
        for (const Value& item : v.AsArray()) {
            AnalogBinding b;
            // A bare name keeps the defaults, invert false and scale 1.
            if (item.IsString()) {
                b.control = ParseOne(item, "analog", false);
            } else if (item.IsObject()) {
                // A default Control is already a valid-looking Key with index 0, so a missing
                // "control" can't be told from b itself.
                bool haveControl = false;
                for (const auto& [k, value] : item.AsObject()) {
                    if (k == "control") {
                        b.control = ParseOne(value, "analog.control", false);
                        haveControl = true;
                    } else if (k == "invert") {
                        b.invert = Bool(value, "analog.invert");
                    } else if (k == "scale") {
                        b.scale = Number(value, "analog.scale", false);
                    } else {
                        Fail("analog." + k, "unknown key");
                    }
                }
                if (!haveControl) Fail("analog", "an entry without \"control\"");
            } else {
                Fail("analog", "expected a control name or {\"control\": ...}");
            }
            out.push_back(b);
        }
        return out;
    }

private:
    std::string where_;
};

}  // namespace

// Compares names exactly, letter case included. The pointer refers into axes and is void once that
// vector changes or is destroyed.
const AxisConfig* InputConfig::Find(const std::string& name) const {
    for (const AxisConfig& a : axes) {
        if (a.name == name) return &a;
    }
    return nullptr;
}

InputConfig ParseInputConfig(const Value& root, const std::string& source) {
    if (!root.IsObject()) throw LoadError(source + ": expected an object with \"axes\"");
    InputConfig config;
    const Value* axes = nullptr;
    // Stray keys are refused before "axes" is looked for: {"axis": []} reports the unknown key
    // "axis", not a missing list.
    for (const auto& [key, value] : root.AsObject()) {
        if (key == "axes")
            axes = &value;
        else if (key != "comment")
            throw LoadError(source + ": " + key + ": unknown key");
    }
    if (axes == nullptr || !axes->IsArray()) throw LoadError(source + ": axes: expected a list of axes");
    std::set<std::string> seen;
    for (std::size_t i = 0; i < axes->AsArray().size(); ++i) {
        const Value& entry = axes->AsArray()[i];
        AxisReader r(source, i);
        if (!entry.IsObject()) r.Fail("axis", "expected an object");
        const Value* name = entry.Find("name");
        // Checked before Named is called, so this error can point to the entry by its index alone.
        if (name == nullptr || !name->IsString() || name->AsString().empty())
            r.Fail("name", "missing or empty");
        AxisConfig axis;
        axis.name = name->AsString();
        r.Named(axis.name);
        if (!seen.insert(axis.name).second) r.Fail("name", "defined twice");
        for (const auto& [key, value] : entry.AsObject()) {
            if (key == "name" || key == "comment") continue;
            if (key == "positive")
                axis.positive = r.Digital(value, key);
            else if (key == "negative")
                axis.negative = r.Digital(value, key);
            else if (key == "analog")
                axis.analog = r.Analog(value);
            else if (key == "gravity")
                axis.gravity = r.Number(value, key, true);
            else if (key == "sensitivity")
                axis.sensitivity = r.Number(value, key, true);
            else if (key == "deadZone")
                axis.deadZone = r.Number(value, key, true);
            else if (key == "outerDeadZone")
                axis.outerDeadZone = r.Number(value, key, true);
            else if (key == "snap")
                axis.snap = r.Bool(value, key);
            else
                r.Fail(key, "unknown key");
        }
        // Tested after the loop because the two keys may come in either order. 0.05 + 0.05 leaves
        // the range 0.05 to 0.95; 0.5 + 0.5 leaves nothing between rest and full, and is refused.
        if (axis.deadZone + axis.outerDeadZone >= 1.0f) r.Fail("deadZone", "the dead zones leave no range");
        config.axes.push_back(std::move(axis));
    }
    return config;
}

// The path doubles as the source name at the head of each message.
InputConfig LoadInputConfig(const std::string& path) {
    return ParseInputConfig(ReadJsonFile(path), path);
}

}  // namespace platform
