/*
 * Builds meshes from JSON specs or the shape functions and checks their geometry as plain numbers,
 * with no window or drawing. Two helpers carry much of the work: one turns a spec into a mesh, the
 * other checks that triangles and normals face the same way. The tests then look at bounds, parts,
 * radii and normals, and at whether a mesh's stored spec builds the same positions again. Shapes
 * are centred on the origin, which the checks on bounds and outward normals rely on. The last test
 * feeds in specs that have to be refused with a LoadError.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Errors.h"
#include "platform/data/Json.h"
#include "platform/render/Mesh.h"

namespace platform::test {
namespace {

MeshRef Make(const char* spec) {
    return Mesh::FromSpec(ParseJson(spec, "mesh"));
}

/// Every triangle winds counter-clockwise seen from the side its vertex normals face, and every
/// normal has unit length: the sun lights the side the camera sees, and culling keeps it.
void ExpectNormalsAgreeWithWinding(const Mesh& m, const std::string& what) {
    // Both arrays are read with the same index below, so their sizes have to agree first.
    ASSERT_EQ(m.normals.size(), m.positions.size()) << what;
    for (const Vector3& n : m.normals) ASSERT_NEAR(math::Length(n), 1.0f, 1e-3f) << what;
    // Counts the triangles really compared, so that a mesh with none, or with slivers only, fails
    // instead of passing unexamined.
    int checked = 0;
    for (const auto& part : m.submeshes) {
        ASSERT_EQ(part.size() % 3, 0u) << what;
        for (std::size_t i = 0; i < part.size(); i += 3) {
            for (int k = 0; k < 3; ++k)
                ASSERT_LT(part[i + static_cast<std::size_t>(k)], m.positions.size()) << what;
            const Vector3 a = m.positions[part[i]], b = m.positions[part[i + 1]],
                          c = m.positions[part[i + 2]];
            // The cross product points to the side from which a, b, c run counter-clockwise, and
            // its length is twice the triangle's area. A sliver has no usable direction, so it is
            // skipped.
            const Vector3 face = math::Cross(b - a, c - a);
            if (math::Length(face) < 1e-7f) continue;  // a sliver where a bevel meets itself
            // The sum stands for the triangle's mean normal. On rounded shapes the corner normals
            // differ from the face, so their common direction is compared and not their exact
            // values.
            const Vector3 normals = m.normals[part[i]] + m.normals[part[i + 1]] + m.normals[part[i + 2]];
            EXPECT_GT(math::Dot(face, normals), 0.0f) << what << ": triangle " << i / 3;
            ++checked;
        }
    }
    EXPECT_GT(checked, 0) << what;
}

TEST(MeshTest, CarAndPropShapesFitTheirSizeAndLightFromOutside) {
    struct Case {
        const char* spec;
        Vector3 min;
        Vector3 max;
        int parts;
        bool convex;  // every normal points away from the centre
    };
    // In the third case a bevel of 5 on a unit cube must still give bounds of 0.5, so an oversized
    // bevel is accepted and limited to what fits. A negative one is refused, as the last test
    // shows.
    const Case cases[] = {
        {R"({"primitive": "roundedBox", "size": [2, 1, 4], "bevel": 0.2})",
         {-1, -0.5f, -2},
         {1, 0.5f, 2},
         1,
         true},
        {R"({"primitive": "roundedBox", "size": [2, 1, 4], "bevel": 0.3, "segments": 3})",
         {-1, -0.5f, -2},
         {1, 0.5f, 2},
         1,
         true},
        {R"({"primitive": "roundedBox", "size": [1, 1, 1], "bevel": 5})",
         {-0.5f, -0.5f, -0.5f},
         {0.5f, 0.5f, 0.5f},
         1,
         true},
        {R"({"primitive": "wedge", "size": [1.6, 0.5, 2], "top": [1.2, 1], "offset": -0.2})",
         {-0.8f, -0.25f, -1},
         {0.8f, 0.25f, 1},
         3,
         true},
        {R"({"primitive": "cone", "size": [0.4, 1, 0.4]})",
         {-0.2f, -0.5f, -0.2f},
         {0.2f, 0.5f, 0.2f},
         2,
         true},
        {R"({"primitive": "cone", "size": [2, 1, 2], "top": 0.5, "segments": 8})",
         {-1, -0.5f, -1},
         {1, 0.5f, 1},
         2,
         true},
        {R"({"primitive": "sphere", "size": [2, 2, 2], "segments": 8, "rings": 6})",
         {-1, -1, -1},
         {1, 1, 1},
         1,
         true},
        {R"({"primitive": "wheel", "size": [0.3, 0.8, 0.8]})",
         {-0.15f, -0.4f, -0.4f},
         {0.15f, 0.4f, 0.4f},
         2,
         false},
        {R"({"primitive": "wheel", "size": [0.45, 0.9, 0.9], "rim": 0.5, "tread": 0.05, "segments": 18})",
         {-0.225f, -0.45f, -0.45f},
         {0.225f, 0.45f, 0.45f},
         2,
         false},
    };
    for (const Case& c : cases) {
        const MeshRef m = Make(c.spec);
        for (int i = 0; i < 3; ++i) {
            // The tolerance leaves room for round shapes made of flat pieces: a ring of 18 sides
            // with a corner on one axis misses the other by 10 degrees, which at radius 0.45 is
            // 0.45 * (1 - cos 10°) = 0.007.
            EXPECT_NEAR(m->boundsMin[i], c.min[i], 0.02f) << c.spec << " axis " << i;
            EXPECT_NEAR(m->boundsMax[i], c.max[i], 0.02f) << c.spec << " axis " << i;
        }
        EXPECT_EQ(m->submeshCount(), c.parts) << c.spec;
        for (const auto& part : m->submeshes) EXPECT_FALSE(part.empty()) << c.spec;
        ExpectNormalsAgreeWithWinding(*m, c.spec);
        // With the centre at the origin, a vertex's position is also its direction outwards, so a
        // normal facing out has a positive dot product with it. The wheels are left out, since not
        // all their surfaces need face away from the centre.
        if (c.convex) {
            for (std::size_t i = 0; i < m->positions.size(); ++i)
                EXPECT_GT(math::Dot(m->normals[i], m->positions[i]), -1e-4f) << c.spec << " vertex " << i;
        }
        // Rebuilt from what it writes back, it is the same shape.
        EXPECT_EQ(Mesh::FromSpec(m->spec)->positions, m->positions) << c.spec;
    }
}

TEST(MeshTest, ARoundedBoxCutsItsCornersByTheBevel) {
    // With no bevel the farthest vertex is the corner (1, 1, 1), at a distance of 1.732.
    const MeshRef sharp = Mesh::RoundedBox({2.0f, 2.0f, 2.0f}, 0.0f);
    float sharpest = 0.0f;
    for (const Vector3& p : sharp->positions) sharpest = std::max(sharpest, math::Length(p));
    EXPECT_NEAR(sharpest, std::sqrt(3.0f), 1e-4f);  // a plain box reaches its corners

    // Here the expected distance is 1.732 * 0.5 to the ball's centre plus its radius of 0.5, or
    // 1.366.
    const MeshRef round = Mesh::RoundedBox({2.0f, 2.0f, 2.0f}, 0.5f, 2);
    float farthest = 0.0f;
    for (const Vector3& p : round->positions) farthest = std::max(farthest, math::Length(p));
    // The corner is a ball of radius 0.5 round (0.5, 0.5, 0.5).
    EXPECT_NEAR(farthest, std::sqrt(3.0f) * 0.5f + 0.5f, 1e-3f);
    // The flat middle of a face keeps the face's own normal.
    bool flatTop = false;
    // The top face is at y = 1 and its flat part ends at 1 - 0.5 = 0.5 from the middle. The normal
    // there is compared exactly, because one blended with the rounding would shade the flat face;
    // a single such vertex is enough.
    for (std::size_t i = 0; i < round->positions.size(); ++i) {
        if (std::abs(round->positions[i].y - 1.0f) < 1e-5f && std::abs(round->positions[i].x) < 0.5f + 1e-5f)
            flatTop = flatTop || round->normals[i] == Vector3(0.0f, 1.0f, 0.0f);
    }
    EXPECT_TRUE(flatTop);
}

TEST(MeshTest, AWedgeSlopesItsWindscreenForwardAndUp) {
    // The roof is 1.2 wide and 0.8 long with its middle moved to z = -0.3, so it runs from z =
    // -0.7 to 0.1 and reaches 0.6 to each side.
    const MeshRef cabin = Mesh::Wedge({1.6f, 0.5f, 2.0f}, {1.2f, 0.8f}, -0.3f);
    // The starting values are far out of range, so if no vertex lay at roof height the checks
    // below would fail.
    float topFront = -1e9f, topBack = 1e9f;
    for (const Vector3& p : cabin->positions) {
        if (std::abs(p.y - 0.25f) > 1e-5f) continue;
        topFront = std::max(topFront, p.z);
        topBack = std::min(topBack, p.z);
        EXPECT_LE(std::abs(p.x), 0.6f + 1e-5f);
    }
    EXPECT_NEAR(topFront, -0.3f + 0.4f, 1e-5f);
    EXPECT_NEAR(topBack, -0.3f - 0.4f, 1e-5f);
    // Part 1 is the windscreen (facing forward, +z, and up) and the rear window (back and up).
    int forward = 0, backward = 0;
    for (std::uint32_t i : cabin->submeshes[1]) {
        const Vector3 n = cabin->normals[i];
        EXPECT_GT(n.y, 0.0f);
        (n.z > 0.0f ? forward : backward)++;
    }
    // Six indices are two triangles, one flat pane for each window.
    EXPECT_EQ(forward, 6);
    EXPECT_EQ(backward, 6);
}

TEST(MeshTest, AWheelHasATreadRingAndARimInsideIt) {
    const float R = 0.45f;
    const MeshRef wheel = Mesh::Wheel({0.4f, 2 * R, 2 * R}, 0.55f, 0.04f, 20);
    // The axle lies along x, so the distance from it uses y and z alone.
    auto radius = [](const Vector3& p) { return std::sqrt(p.y * p.y + p.z * p.z); };
    int onBlocks = 0, inGrooves = 0;
    for (std::uint32_t i : wheel->submeshes[0]) {
        const float r = radius(wheel->positions[i]);
        // With R = 0.45 and a tread 0.04 deep, the blocks lie at 0.45 and the grooves at 0.41.
        // Both must occur for the tyre to have a tread.
        if (std::abs(r - R) < 1e-4f) ++onBlocks;
        if (std::abs(r - (R - 0.04f)) < 1e-4f) ++inGrooves;
    }
    EXPECT_GT(onBlocks, 0);
    EXPECT_GT(inGrooves, 0);
    // The rim takes up 0.55 of the radius, so no vertex of it may lie beyond 0.55 * 0.45 = 0.2475.
    for (std::uint32_t i : wheel->submeshes[1]) EXPECT_LE(radius(wheel->positions[i]), 0.55f * R + 1e-4f);
    // Without a tread the tyre is a smooth ring at the full radius.
    const MeshRef slick = Mesh::Wheel({0.3f, 0.8f, 0.8f});
    for (std::uint32_t i : slick->submeshes[0]) EXPECT_LE(radius(slick->positions[i]), 0.4f + 1e-4f);
}

TEST(MeshTest, ACompoundPlacesAndTurnsItsPiecesIntoTheirParts) {
    const MeshRef m = Make(R"({"primitive": "compound", "pieces": [
        {"primitive": "box", "size": [2, 1, 1], "position": [0, 1, 0], "rotation": [0, 90, 0]},
        {"primitive": "cone", "size": [0.2, 0.5, 0.2], "position": [3, 0, 0], "part": 1}]})");
    ASSERT_EQ(m->submeshCount(), 2);
    // Six faces of two triangles make 36 indices.
    EXPECT_EQ(m->submeshes[0].size(), 36u);     // the box, all of it in part 0
    EXPECT_NEAR(m->boundsMin.z, -1.0f, 1e-5f);  // turned a quarter round: its length along z
    EXPECT_NEAR(m->boundsMax.z, 1.0f, 1e-5f);
    // The box is centred at y = 1 and half a unit reaches up from there. The cone adds its radius
    // of 0.1 to x = 3 in the next check but one.
    EXPECT_NEAR(m->boundsMax.y, 1.5f, 1e-5f);
    EXPECT_NEAR(m->boundsMax.x, 3.1f, 1e-5f);  // the cone at x = 3
    ExpectNormalsAgreeWithWinding(*m, "compound");
    EXPECT_EQ(Mesh::FromSpec(m->spec)->positions, m->positions);

    // A cabin whose windows and roof take different materials: its parts sent apart.
    const MeshRef cabin = Make(R"({"primitive": "compound", "pieces": [
        {"primitive": "wedge", "size": [1.5, 0.4, 2], "parts": [3, 3, 0]}]})");
    // The list sends the wedge's parts 0, 1 and 2 to parts 3, 3 and 0. The highest number used
    // sets the count, so there are four parts, and those not named stay in place as empty ones to
    // keep the numbering.
    ASSERT_EQ(cabin->submeshCount(), 4);
    EXPECT_EQ(cabin->submeshes[0].size(), 12u);  // roof and floor
    EXPECT_TRUE(cabin->submeshes[1].empty());
    EXPECT_EQ(cabin->submeshes[3].size(), 24u);  // sides, windscreen and rear window
}

TEST(MeshTest, BadShapeSpecsAreLoadErrors) {
    // The strings are all well-formed JSON, so it is the shape rules that refuse them: a key the
    // shape does not take, a value out of range or of the wrong type or length, a compound with no
    // pieces, one inside another, and an unknown primitive.
    for (
        const char* bad : {
            R"({"primitive": "box", "bevel": 0.1})",
            R"({"primitive": "roundedBox", "bevel": -1})",
            R"({"primitive": "roundedBox", "segments": 0})",
            R"({"primitive": "roundedBox", "segments": 2.5})",
            R"({"primitive": "wedge", "top": [1, 1, 1]})",
            R"({"primitive": "wedge", "offset": "forward"})",
            R"({"primitive": "cone", "top": [0.5]})",
            R"({"primitive": "wheel", "tread": "deep"})",
            R"({"primitive": "compound"})",
            R"({"primitive": "compound", "pieces": []})",
            R"({"primitive": "compound", "pieces": [{"primitive": "box", "position": [1, 2]}]})",
            R"({"primitive": "compound", "pieces": [{"primitive": "compound", "pieces": [{"primitive": "box"}]}]})",
            R"({"primitive": "compound", "pieces": [{"primitive": "torus"}]})",
        }) {
        EXPECT_THROW(Make(bad), LoadError) << bad;
    }
}

}  // namespace
}  // namespace platform::test
