/*
 * Checks who owns a material after a write, how materials and meshes are read from JSON, and the
 * shapes of the primitive meshes. A renderer starts out with shared materials; asking it for
 * material() or GetMaterial(i) gives that slot an instance of its own, and DrawnMaterial(i) shows
 * what would be used for drawing. The spec tests go through ParseJson and FromSpec, then feed the
 * written-back spec in again to show nothing is lost. Malformed specs have to raise LoadError.
 */
#include <gtest/gtest.h>

#include "platform/core/Errors.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/Json.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace platform::test {
namespace {

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

class MaterialTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(MaterialTest, WritesGoToTheRenderersOwnInstance) {
    const MaterialRef body = Material::Create("TestCarBody", kWhite);
    auto prototype = std::make_unique<GameObject>("Car");
    MeshRenderer& templated = prototype->AddComponent<MeshRenderer>();
    templated.mesh = Mesh::Box();
    // The same material sits in both slots, so the test can tell an instance per slot from an
    // instance per material.
    templated.materials = {body, body};

    GameObject& a = Instantiate(*prototype);
    GameObject& b = Instantiate(*prototype);
    MeshRenderer& ra = *a.GetComponent<MeshRenderer>();
    MeshRenderer& rb = *b.GetComponent<MeshRenderer>();
    EXPECT_EQ(ra.sharedMaterial(), body);  // copies start from the shared material

    // The write goes to an instance made for slot 0 of this renderer; body, the prototype and the
    // other copy keep the shared values.
    ra.material()->SetColor("_MainColor", kRed);
    ra.GetMaterial(1)->EnableKeyword("_EMISSION");
    ra.GetMaterial(1)->SetColor("_EmissionColor", kBlue);
    ra.material()->SetFloat("Vector1_B8352403", 0.25f);

    EXPECT_EQ(ra.DrawnMaterial(0).color(), kRed);
    EXPECT_TRUE(ra.DrawnMaterial(1).IsKeywordEnabled("_EMISSION"));
    // Asking again must return the same instance, otherwise earlier writes would be lost.
    EXPECT_EQ(ra.GetMaterial(0), ra.material());  // one instance per slot, kept
    EXPECT_NE(ra.GetMaterial(0), ra.GetMaterial(1));
    // ra's slot 1 belongs in this list: its keyword and emission colour were changed, but its main
    // colour and the float were written to slot 0 only.
    for (const Material* untouched :
         std::vector<const Material*>{body.get(), &rb.DrawnMaterial(0), &rb.DrawnMaterial(1),
                                      &templated.DrawnMaterial(0), &ra.DrawnMaterial(1)}) {
        EXPECT_EQ(untouched->color(), kWhite);
        EXPECT_FALSE(untouched->HasFloat("Vector1_B8352403"));
    }
    EXPECT_FALSE(body->IsKeywordEnabled("_EMISSION"));
    EXPECT_FALSE(rb.DrawnMaterial(1).IsKeywordEnabled("_EMISSION"));

    // A copy of the changed object starts again from the shared materials.
    GameObject& c = Instantiate(a);
    EXPECT_EQ(c.GetComponent<MeshRenderer>()->DrawnMaterial(0).color(), kWhite);
    EXPECT_EQ(c.GetComponent<MeshRenderer>()->sharedMaterial(), body);

    // Replacing a slot drops its instance; slots out of range read null.
    const MaterialRef dissolve = Material::Create("TestDissolve", kBlue);
    ra.SetMaterial(0, dissolve);
    // This access makes a new instance from dissolve. The float therefore lands there and not in
    // the shared material, and the old red instance is no longer drawn.
    ra.material()->SetFloat("_Dissolve", 0.5f);
    EXPECT_FALSE(dissolve->HasFloat("_Dissolve"));
    EXPECT_EQ(ra.DrawnMaterial(0).color(), kBlue);
    EXPECT_EQ(ra.GetMaterial(7), nullptr);
}

// An empty material list still draws, as white. The first write must create an instance, because
// changing the default itself would recolour every other renderer that falls back to it.
TEST_F(MaterialTest, ARendererWithoutMaterialsStillHasItsOwnSlot) {
    GameObject& o = GameObject::Create("Plain");
    MeshRenderer& r = o.AddComponent<MeshRenderer>();
    EXPECT_EQ(r.DrawnMaterial(0).color(), kWhite);
    r.material()->SetMainColor(kRed);
    EXPECT_EQ(r.DrawnMaterial(0).color(), kRed);
    EXPECT_EQ(Material::Default()->color(), kWhite);
}

TEST_F(MaterialTest, InlineSpecsAndTheirErrors) {
    const MaterialRef m = Material::FromSpec(
        ParseJson(R"({"shader": "lit", "color": [1, 0, 0, 0.5], "colors": {"_EmissionColor": [0, 1, 0]},
                      "floats": {"Vector1_B8352403": -1}, "keywords": ["_EMISSION"],
                      "dissolveProperty": "Vector1_B8352403"})",
                  "m.json"),
        "m.json");
    EXPECT_EQ(m->color(), (Color{1.0f, 0.0f, 0.0f, 0.5f}));
    // The alpha of 0.5 in the colour makes the material transparent; the spec has no separate
    // switch for it.
    EXPECT_TRUE(m->transparent());
    // The spec gives three numbers for this colour, and the missing alpha becomes 1.
    EXPECT_EQ(m->GetColor("_EmissionColor"), (Color{0.0f, 1.0f, 0.0f, 1.0f}));
    // dissolveProperty holds the name of a float, so code can find the dissolve value without
    // knowing what each shader calls it.
    EXPECT_EQ(m->GetFloat(m->dissolveProperty), -1.0f);
    EXPECT_TRUE(m->IsKeywordEnabled("_EMISSION"));
    const MaterialRef again = Material::FromSpec(m->ToSpec(), "again");
    EXPECT_EQ(again->colors(), m->colors());
    EXPECT_EQ(again->floats(), m->floats());
    EXPECT_EQ(again->keywords(), m->keywords());
    EXPECT_EQ(again->dissolveProperty, m->dissolveProperty);

    // In turn: an unknown shader, a colour with too few numbers, a misspelt key, text where a
    // number belongs, and an array instead of an object. Rejecting the unknown key keeps a typing
    // error from silently giving a default colour.
    for (const char* bad : {R"({"shader": "toon"})", R"({"color": [1, 0]})", R"({"colour": [1, 0, 0]})",
                            R"({"floats": {"a": "x"}})", R"([1])"}) {
        EXPECT_THROW(Material::FromSpec(ParseJson(bad, "bad.json"), "bad.json"), LoadError) << bad;
    }
    EXPECT_THROW(Material::Find("NoSuchMaterialHere"), LoadError);
    EXPECT_THROW(Material::Find("../settings"), LoadError);
}

TEST_F(MaterialTest, PrimitiveMeshesFitTheirSize) {
    struct Case {
        const char* spec;
        Vector3 min;
        Vector3 max;
        int parts;
    };
    // Shapes are centred on the origin, so each bound is half the size: [2, 1, 4] reaches 1, 0.5
    // and 2. The bare name "box" gives a unit cube, and a plane takes only x and z and stays flat
    // at y = 0. The last number is the count of submeshes, 2 for the cylinder.
    const Case cases[] = {
        {R"({"primitive": "box", "size": [2, 1, 4]})", {-1.0f, -0.5f, -2.0f}, {1.0f, 0.5f, 2.0f}, 1},
        {R"("box")", {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, 1},
        {R"({"primitive": "cylinder", "size": [1, 2, 1]})", {-0.5f, -1.0f, -0.5f}, {0.5f, 1.0f, 0.5f}, 2},
        {R"({"primitive": "sphere", "size": [2, 2, 2]})", {-1.0f, -1.0f, -1.0f}, {1.0f, 1.0f, 1.0f}, 1},
        {R"({"primitive": "plane", "size": [10, 20]})", {-5.0f, 0.0f, -10.0f}, {5.0f, 0.0f, 10.0f}, 1},
        {R"({"primitive": "ramp", "size": [4, 1, 6]})", {-2.0f, -0.5f, -3.0f}, {2.0f, 0.5f, 3.0f}, 1},
    };
    for (const Case& c : cases) {
        const MeshRef m = Mesh::FromSpec(ParseJson(c.spec, "mesh"));
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(m->boundsMin[i], c.min[i], 1e-4f) << c.spec;
            EXPECT_NEAR(m->boundsMax[i], c.max[i], 1e-4f) << c.spec;
        }
        EXPECT_EQ(m->submeshCount(), c.parts) << c.spec;
        EXPECT_EQ(m->normals.size(), m->positions.size());
        for (const auto& part : m->submeshes) {
            // An index equal to or above the vertex count would read past the end of positions
            // when drawn.
            for (std::uint32_t idx : part) ASSERT_LT(idx, m->positions.size()) << c.spec;
        }
        // Rebuilt from what it writes back, it is the same shape.
        EXPECT_EQ(Mesh::FromSpec(m->spec)->positions, m->positions) << c.spec;
    }
    // The ramp's slope faces forward and up: it rises towards +z.
    const MeshRef ramp = Mesh::Ramp({1.0f, 1.0f, 1.0f});
    // On a unit ramp the height grows as fast as z, so the slope's normal runs along (0, 1, -1):
    // up, and back towards -z. The check relies on the first vertex belonging to the slope.
    EXPECT_GT(ramp->normals[0].y, 0.0f);
    EXPECT_LT(ramp->normals[0].z, 0.0f);
    // In turn: an unknown shape, a negative side, a single number where a list is needed, a wrong
    // key, and a value that is neither a name nor an object.
    for (const char* bad : {R"({"primitive": "torus"})", R"({"primitive": "box", "size": [1, -1, 1]})",
                            R"({"primitive": "box", "size": 3})", R"({"shape": "box"})", "7"}) {
        EXPECT_THROW(Mesh::FromSpec(ParseJson(bad, "mesh")), LoadError) << bad;
    }
}

}  // namespace
}  // namespace platform::test
