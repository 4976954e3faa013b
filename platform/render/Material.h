#pragma once
// Materials: named colour and float properties and keywords, shared as assets and copied per
// renderer before any write.
//
// Design decisions:
// - Properties the shaders read: "_MainColor" (also read as "_Color"), "_EmissionColor" when the
//   keyword "_EMISSION" is on, and the dissolve float named by `dissolveProperty` (default
//   "_Dissolve"; -1 whole .. 1 gone). Sky materials ("shader": "sky") read "_SkyTint" (top),
//   "_HorizonColor" and "_GroundColor". Any other property is kept and returned, never drawn.
// - Shaders: "lit" (sun and ambient light, a highlight of "_Glossiness" 0..1; transparent when
//   the main colour's alpha is below 1), "unlit" (flat colour), "sky". Lit and unlit surfaces fade
//   into the scene's fog with distance.
// - A lit surface may carry a pattern made in the shader, so large surfaces show speed and place
//   without textures: "sand" (ripples, darker worn patches with tyre tracks), "asphalt" (grain
//   and patches), "road" (asphalt with edge lines and a dashed centre line along the object's
//   longer side), "kerb" (stripes along the longer side, or round the rim of an object as wide as
//   it is long), "wall" (a coping along the top edge, joints, grime at the foot), "building" (a
//   wall with rows of windows, floor by floor) and "tiles" (a checker of paving). "_PatternColor" is the
//   second colour (tracks, markings, stripes, coping) and "_PatternScale" (default 1) stretches the pattern.
// - {"material": "Name"} loads content/materials/Name.json; {"material": {...}} makes one from
//   the same keys inline: {"shader", "color" (= "_MainColor"), "colors": {name: [r,g,b,a]},
//   "floats": {name: number}, "keywords": [...], "dissolveProperty", "pattern"}. Unknown keys
//   and patterns are errors.
// - A material is written back by its name when it is the one registered under that name, else
//   by its whole content, so copies and dumps always find it again.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Value.h"

namespace platform {

class Material : public Asset {
public:
    static constexpr const char* kKind = "material";

    std::string shader = "lit";
    std::string dissolveProperty = "_Dissolve";
    std::string pattern;  // empty: a plain surface

    /// The patterns the lit shader draws.
    static bool IsPattern(const std::string& name);

    void SetColor(const std::string& property, const Color& color) { colors_[property] = color; }
    /// The colour, or white when it was never set.
    Color GetColor(const std::string& property) const;
    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    /// The float, or 0 when it was never set.
    float GetFloat(const std::string& property) const;
    bool HasColor(const std::string& property) const { return colors_.count(property) != 0; }
    bool HasFloat(const std::string& property) const { return floats_.count(property) != 0; }
    bool HasProperty(const std::string& property) const { return HasColor(property) || HasFloat(property); }
    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) != 0; }

    /// "_MainColor" (or "_Color"), white by default.
    Color color() const;
    void SetMainColor(const Color& c) { SetColor("_MainColor", c); }
    bool transparent() const { return shader != "sky" && color().a < 0.999f; }

    /// An independent copy named "<name> (Instance)".
    std::shared_ptr<Material> Instantiate() const;
    /// Everything, in the inline spec form.
    Value ToSpec() const;
    const std::map<std::string, Color>& colors() const { return colors_; }
    const std::map<std::string, float>& floats() const { return floats_; }
    const std::set<std::string>& keywords() const { return keywords_; }

    /// A new material registered under its name, so scenes and copies find it by that name.
    static std::shared_ptr<Material> Create(const std::string& name, const Color& mainColor = {1, 1, 1, 1},
                                            const std::string& shader = "lit");
    /// Makes one from the inline spec form; LoadError naming `where` for bad content.
    static std::shared_ptr<Material> FromSpec(const Value& spec, const std::string& where);
    /// The material named so (registered, or content/materials/<name>.json); LoadError otherwise.
    static std::shared_ptr<Material> Find(const std::string& name);
    /// The material drawn where a renderer has none: plain white, lit.
    static std::shared_ptr<Material> Default();

private:
    std::map<std::string, Color> colors_;
    std::map<std::string, float> floats_;
    std::set<std::string> keywords_;
};
using MaterialRef = std::shared_ptr<Material>;

template <>
struct FieldCodec<std::shared_ptr<Material>> {
    static void Load(std::shared_ptr<Material>& v, const Value& value, LoadContext& ctx);
    static Value Dump(const std::shared_ptr<Material>& v, const DumpContext& dc);
};

}  // namespace platform
