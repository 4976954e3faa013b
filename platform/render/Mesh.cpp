/*
 * Builds triangle meshes from a short description: box, plane, ramp, sphere, cylinder, rounded
 * box, wedge, cone, wheel, or a compound of these. FromSpec checks the description and calls the
 * matching builder, which fills parallel arrays of positions, normals and texture coordinates and
 * one index list per part, then recalculates the bounds. The builders also record their own
 * settings in `spec`, so Dump can write a mesh back as the few numbers it was made from. Shared
 * helpers keep faces looking outwards, either by the corner order they are given or by comparing
 * against an outward direction. A compound goes through FromSpec once per piece and merges the
 * results with Append.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "platform/core/Assets.h"
#include "platform/core/Errors.h"

namespace platform {
namespace {

// The initialiser runs for its side effect, registering FromSpec as the loader for the mesh kind
// during static initialisation; the value true only gives the constant something to hold. Load at
// the end of the file reaches FromSpec through this registration.
[[maybe_unused]] const bool kRegistered = [] {
    AssetLibrary::Instance().RegisterLoader(
        Mesh::kKind, [](const Value& spec) -> std::shared_ptr<Asset> { return Mesh::FromSpec(spec); });
    return true;
}();

/// Adds a flat quad a-b-c-d (counter-clockwise seen from outside) to part `sub`.
void Quad(Mesh& m, int sub, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    // The normal follows from the corner order, so passing the corners clockwise would turn both
    // the lighting and the winding inwards. It uses a, b and d only, which is enough while the
    // four corners lie in one plane.
    const Vector3 n = math::Normalized(math::Cross(b - a, d - a));
    // The index of the first new vertex, read before anything is added. The four corners are not
    // shared with neighbouring quads, so each face keeps its flat normal and edges stay sharp.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    const Vector3 corners[] = {a, b, c, d};
    const Vector2 uv[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(n);
        m.uvs.push_back(uv[i]);
    }
    // `sub` is used unchecked, so the part must already exist; Begin creates the parts for the
    // builders.
    auto& idx = m.submeshes[static_cast<std::size_t>(sub)];
    // Two triangles share the diagonal a-c. With base 8 the indices are 8, 9, 10 and 8, 10, 11.
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Like Quad with three corners, counter-clockwise from outside, but all three texture coordinates
// are zero, so a texture does not spread over such a face.
void Triangle(Mesh& m, int sub, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 n = math::Normalized(math::Cross(b - a, c - a));
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const Vector3& p : {a, b, c}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.uvs.push_back({0.0f, 0.0f});
    }
    auto& idx = m.submeshes[static_cast<std::size_t>(sub)];
    idx.insert(idx.end(), {base, base + 1, base + 2});
}

Value SizeValue(const Vector3& size) {
    return Value::MakeArray({Value(size.x), Value(size.y), Value(size.z)});
}

// Starts a mesh with `parts` empty index lists and a spec holding the primitive's name and size.
// Builders with further settings add them to this spec; one that is left out would be lost when
// the mesh is written and loaded again.
std::shared_ptr<Mesh> Begin(const char* primitive, const Vector3& size, int parts) {
    auto m = std::make_shared<Mesh>();
    m->name = primitive;
    m->submeshes.resize(static_cast<std::size_t>(parts));
    m->spec = Value::MakeObject({{"primitive", Value(primitive)}, {"size", SizeValue(size)}});
    return m;
}

/// A quad like Quad, turned round if needed so that it faces `outward`.
void QuadFacing(Mesh& m, int sub, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d,
                const Vector3& outward) {
    // A negative dot product means the given order faces away from `outward`. Swapping b and d
    // reverses the winding while a stays first, and Quad then works out the normal from the new
    // order, so both turn together.
    if (math::Dot(math::Cross(b - a, d - a), outward) < 0.0f) {
        Quad(m, sub, a, d, c, b);
    } else {
        Quad(m, sub, a, b, c, d);
    }
}

/// One vertex with its own normal; returns its index.
std::uint32_t Vertex(Mesh& m, const Vector3& p, const Vector3& n, const Vector2& uv = {0.0f, 0.0f}) {
    m.positions.push_back(p);
    m.normals.push_back(n);
    m.uvs.push_back(uv);
    // The index is absolute within the mesh, so it can go straight into an index list.
    return static_cast<std::uint32_t>(m.positions.size() - 1);
}

/// A triangle of existing vertices, wound so that its face looks along `outward`.
void TriangleFacing(Mesh& m, int sub, std::uint32_t a, std::uint32_t b, std::uint32_t c,
                    const Vector3& outward) {
    // Holding a reference into `positions` is fine here because only the index list grows below.
    // Adding a vertex in between could move the array and leave `pa` dangling.
    const Vector3& pa = m.positions[a];
    const Vector3 n = math::Cross(m.positions[b] - pa, m.positions[c] - pa);
    auto& idx = m.submeshes[static_cast<std::size_t>(sub)];
    // Only the order of the indices is chosen here; the normals stored with the vertices stay as
    // they were. `outward` therefore needs only the right general direction, not an exact normal
    // or unit length.
    if (math::Dot(n, outward) < 0.0f) {
        idx.insert(idx.end(), {a, c, b});
    } else {
        idx.insert(idx.end(), {a, b, c});
    }
}

/// Two triangles of existing vertices a-b-c-d (in order round the quad), facing `outward`.
void QuadOfVertices(Mesh& m, int sub, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d,
                    const Vector3& outward) {
    // Both triangles use the diagonal a-c, so the corners must run round the quad; a crossed order
    // such as a, b, d, c would overlap itself.
    TriangleFacing(m, sub, a, b, c, outward);
    TriangleFacing(m, sub, a, c, d, outward);
}

/// A flat cap: a fan of triangles over the ring, facing `normal`.
void Cap(Mesh& m, int sub, const std::vector<Vector3>& ring, const Vector3& centre, const Vector3& normal) {
    // The cap gets vertices of its own, because the side's vertices at the same places carry
    // sideways normals and sharing them would blur the edge.
    const std::uint32_t mid = Vertex(m, centre, normal, {0.5f, 0.5f});
    std::vector<std::uint32_t> rim;
    for (const Vector3& p : ring) rim.push_back(Vertex(m, p, normal));
    for (std::size_t i = 0; i < rim.size(); ++i) {
        // The remainder closes the fan: with six rim points the last triangle joins points 5 and
        // 0. The ring may run either way round, since TriangleFacing settles the winding.
        TriangleFacing(m, sub, mid, rim[i], rim[(i + 1) % rim.size()], normal);
    }
}

/// The normal of a shape made in unit space and then stretched by `scale`.
Vector3 Stretched(const Vector3& unitNormal, const Vector3& scale) {
    // Stretching a surface tilts its normals the opposite way, hence the division. With scale (2,
    // 1, 1), a normal along (1, 1, 0) becomes (0.5, 1, 0), about (0.45, 0.89, 0) once normalised.
    // The lower limit keeps a flat axis from dividing by zero.
    return math::Normalized(unitNormal / glm::max(scale, Vector3(1e-6f)));
}

}  // namespace

// Has to run after positions change, as the bounds are stored rather than worked out on demand. An
// empty mesh gets a zero box at the origin.
void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = Vector3(0.0f);
        return;
    }
    // Starting from the first point rather than zero keeps the origin out of the box when the mesh
    // lies away from it.
    boundsMin = boundsMax = positions[0];
    for (const Vector3& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size) {
    auto m = Begin("box", size, 1);
    const Vector3 h = size * 0.5f;
    // Takes signs rather than lengths: P(-1, 1, 1) is the corner at -x, +y, +z. The box is centred
    // on the origin.
    auto P = [&](float x, float y, float z) { return Vector3(x * h.x, y * h.y, z * h.z); };
    Quad(*m, 0, P(-1, -1, 1), P(1, -1, 1), P(1, 1, 1), P(-1, 1, 1));      // +z
    Quad(*m, 0, P(1, -1, -1), P(-1, -1, -1), P(-1, 1, -1), P(1, 1, -1));  // -z
    Quad(*m, 0, P(1, -1, 1), P(1, -1, -1), P(1, 1, -1), P(1, 1, 1));      // +x
    Quad(*m, 0, P(-1, -1, -1), P(-1, -1, 1), P(-1, 1, 1), P(-1, 1, -1));  // -x
    Quad(*m, 0, P(-1, 1, 1), P(1, 1, 1), P(1, 1, -1), P(-1, 1, -1));      // +y
    Quad(*m, 0, P(-1, -1, -1), P(1, -1, -1), P(1, -1, 1), P(-1, -1, 1));  // -y
    m->RecalculateBounds();
    return m;
}

// A single quad facing +y at height 0. The y size does not change the shape but is still kept in
// the spec.
std::shared_ptr<Mesh> Mesh::Plane(const Vector3& size) {
    auto m = Begin("plane", size, 1);
    const float x = size.x * 0.5f;
    const float z = size.z * 0.5f;
    Quad(*m, 0, {-x, 0.0f, z}, {x, 0.0f, z}, {x, 0.0f, -z}, {-x, 0.0f, -z});
    m->RecalculateBounds();
    return m;
}

// The slope climbs from the bottom edge at -z to the top edge at +z, and the whole is centred on
// the origin, so the ground edge lies at minus half the height.
std::shared_ptr<Mesh> Mesh::Ramp(const Vector3& size) {
    auto m = Begin("ramp", size, 1);
    const Vector3 h = size * 0.5f;
    const Vector3 fl{-h.x, -h.y, -h.z}, fr{h.x, -h.y, -h.z};  // front edge, on the ground
    const Vector3 bl{-h.x, -h.y, h.z}, br{h.x, -h.y, h.z};    // back, bottom
    const Vector3 tl{-h.x, h.y, h.z}, tr{h.x, h.y, h.z};      // back, top
    Quad(*m, 0, fr, fl, tl, tr);                              // the slope
    Quad(*m, 0, bl, br, tr, tl);                              // the back wall
    Quad(*m, 0, fl, fr, br, bl);                              // the floor
    Triangle(*m, 0, fr, tr, br);                              // right side
    Triangle(*m, 0, fl, bl, tl);                              // left side
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Sphere(const Vector3& size, int segments, int rings) {
    auto m = Begin("sphere", size, 1);
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    // Only a detail other than the usual 24 by 16 is written to the spec. FromSpec falls back to
    // the same two numbers, so they must be changed together.
    if (segments != 24 || rings != 16) {
        m->spec.Set("segments", Value(static_cast<double>(segments)));
        m->spec.Set("rings", Value(static_cast<double>(rings)));
    }
    const Vector3 r = size * 0.5f;
    // Rows run from the +y pole (j = 0) to the -y pole. Both loops include their last value, so
    // the column where the circle closes exists twice, with u = 0 and u = 1; sharing it would
    // squeeze the whole texture backwards into the last segment. The default detail gives 17 rows
    // of 25, or 425 vertices.
    for (int j = 0; j <= rings; ++j) {
        const float v = static_cast<float>(j) / static_cast<float>(rings);
        const float phi = v * math::kPi;
        for (int i = 0; i <= segments; ++i) {
            const float u = static_cast<float>(i) / static_cast<float>(segments);
            const float theta = u * 2.0f * math::kPi;
            const Vector3 unit{std::sin(phi) * std::cos(theta), std::cos(phi),
                               std::sin(phi) * std::sin(theta)};
            m->positions.push_back(unit * r);
            // An ellipsoid's normal is the unit normal divided by the radii.
            m->normals.push_back(math::Normalized(unit / glm::max(r, Vector3(1e-6f))));
            m->uvs.push_back({u, v});
        }
    }
    auto& idx = m->submeshes[0];
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t j = 0; j < static_cast<std::uint32_t>(rings); ++j) {
        for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
            // a and b are neighbours on one row, c and d lie below them on the next. With 24
            // segments a row is 25 long, so j = 1, i = 2 gives 27, 28, 52 and 53. At the poles one
            // triangle of each pair shrinks to practically nothing.
            const std::uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            idx.insert(idx.end(), {a, b, d, a, d, c});
        }
    }
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(const Vector3& size, int segments) {
    // Part 0 is the curved side and part 1 both flat ends, so the two can be told apart by part
    // number.
    auto m = Begin("cylinder", size, 2);
    segments = std::max(3, segments);
    if (segments != 24) m->spec.Set("segments", Value(static_cast<double>(segments)));
    const Vector3 r = size * 0.5f;
    auto ring = [&](int i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * math::kPi;
        return Vector3(std::cos(t), 0.0f, std::sin(t));
    };
    for (int i = 0; i < segments; ++i) {
        const Vector3 a = ring(i), b = ring(i + 1);
        const auto base = static_cast<std::uint32_t>(m->positions.size());
        const Vector3 pts[] = {{a.x * r.x, -r.y, a.z * r.z},
                               {b.x * r.x, -r.y, b.z * r.z},
                               {b.x * r.x, r.y, b.z * r.z},
                               {a.x * r.x, r.y, a.z * r.z}};
        // The side normals point straight out from the axis at each corner's own angle.
        // Neighbouring segments repeat their common edge with the same normals, so the side shades
        // as a smooth curve although no vertices are shared.
        const Vector3 ns[] = {a, b, b, a};
        for (int k = 0; k < 4; ++k) {
            m->positions.push_back(pts[k]);
            m->normals.push_back(math::Normalized(ns[k] / glm::max(Vector3(r.x, 1.0f, r.z), Vector3(1e-6f))));
            // Corners 1 and 2 belong to the far edge of the segment, and the comparison adds 1 for
            // them: with 24 segments, i = 23 gives u from 23/24 to exactly 1.
            m->uvs.push_back({static_cast<float>(i + (k == 1 || k == 2)) / static_cast<float>(segments),
                              k < 2 ? 0.0f : 1.0f});
        }
        // Wound so that the outside faces outwards.
        m->submeshes[0].insert(m->submeshes[0].end(), {base, base + 3, base + 2, base, base + 2, base + 1});
        // The two ends list the rim in opposite directions, top from b to a and bottom from a to
        // b, so that one faces up and the other down.
        Triangle(*m, 1, {0.0f, r.y, 0.0f}, pts[2], pts[3]);
        Triangle(*m, 1, {0.0f, -r.y, 0.0f}, pts[0], pts[1]);
    }
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::RoundedBox(const Vector3& size, float bevel, int segments) {
    auto m = Begin("roundedBox", size, 1);
    segments = std::clamp(segments, 1, 8);
    const Vector3 h = size * 0.5f;
    // A bevel beyond half the shortest side would make opposite curves overlap, so it is limited
    // to that. The limited value goes into the spec, not the one asked for.
    const float r = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}));
    m->spec.Set("bevel", Value(r));
    m->spec.Set("segments", Value(static_cast<double>(segments)));
    // Grid lines of a face: the edge, the steps across the bevel, the bevel's far side, and the
    // same mirrored; a face's flat middle is one quad.
    auto lines = [&](float half) {
        std::vector<float> out;
        auto add = [&](float v) {
            // Skips grid lines that coincide. With half 1, bevel 0.2 and 2 segments the lines are
            // -1, -0.9, -0.8, 0.8, 0.9, 1. A bevel of 0 leaves only -1 and 1, and a bevel of 1
            // keeps the middle line once. This avoids strips of no width.
            if (out.empty() || v > out.back() + 1e-6f) out.push_back(v);
        };
        for (int k = 0; k <= segments; ++k)
            add(-half + r * static_cast<float>(k) / static_cast<float>(segments));
        for (int k = 0; k <= segments; ++k)
            add(half - r + r * static_cast<float>(k) / static_cast<float>(segments));
        return out;
    };
    // Half the size of an inner box that, grown by r in every direction, gives the rounded shape.
    // The limit on r keeps it from going negative, which the clamp below relies on.
    const Vector3 inner = h - Vector3(r);
    // A point of the box's surface moved onto the rounded surface, with its normal.
    auto round = [&](const Vector3& p, const Vector3& faceNormal, Vector3& normal) {
        // The nearest point of the inner box. In the flat middle of a face the offset is straight
        // out and the point stays put; near an edge it is pulled in. With half size 1 and r = 0.2,
        // the edge point (1, 1, 0) has core (0.8, 0.8, 0) and lands at about (0.94, 0.94, 0).
        const Vector3 core = glm::clamp(p, -inner, inner);
        const Vector3 d = p - core;
        const float len = math::Length(d);
        // Without a bevel the point is its own core, leaving no direction to normalise, so the
        // face's normal is used and the box stays sharp.
        if (r <= 0.0f || len < 1e-6f) {
            normal = faceNormal;
            return p;
        }
        normal = d / len;
        return core + normal * r;
    };
    for (int axis = 0; axis < 3; ++axis) {
        // The other two axes span the face. Neighbouring faces use the same grid lines along their
        // common edge and round those points identically, so they meet without a gap though each
        // has its own vertices.
        const int ua = (axis + 1) % 3;
        const int va = (axis + 2) % 3;
        const std::vector<float> us = lines(h[ua]);
        const std::vector<float> vs = lines(h[va]);
        for (float side : {-1.0f, 1.0f}) {
            Vector3 faceNormal(0.0f);
            faceNormal[axis] = side;
            const auto base = static_cast<std::uint32_t>(m->positions.size());
            for (float v : vs) {
                for (float u : us) {
                    Vector3 p(0.0f);
                    p[axis] = side * h[axis];
                    p[ua] = u;
                    p[va] = v;
                    Vector3 n;
                    const Vector3 at = round(p, faceNormal, n);
                    // Texture coordinates come from the grid position before rounding, so they
                    // still run from 0 to 1 over the face.
                    Vertex(*m, at, n, {(u / h[ua] + 1.0f) * 0.5f, (v / h[va] + 1.0f) * 0.5f});
                }
            }
            const auto row = static_cast<std::uint32_t>(us.size());
            for (std::uint32_t j = 0; j + 1 < vs.size(); ++j) {
                for (std::uint32_t i = 0; i + 1 < row; ++i) {
                    const std::uint32_t a = base + j * row + i;
                    // Opposite faces are listed in the same order, which is right for only one of
                    // them; the face normal lets the helper turn the other.
                    QuadOfVertices(*m, 0, a, a + 1, a + 1 + row, a + row, faceNormal);
                }
            }
        }
    }
    m->RecalculateBounds();
    return m;
}

// A box whose top face has its own width and length, `top`, and is shifted by `offset` along z.
// Parts: 0 is the left and right sides, 1 the front and back, 2 the top and bottom.
std::shared_ptr<Mesh> Mesh::Wedge(const Vector3& size, const Vector2& top, float offset) {
    auto m = Begin("wedge", size, 3);
    m->spec.Set("top", Value::MakeArray({Value(top.x), Value(top.y)}));
    m->spec.Set("offset", Value(offset));
    const Vector3 h = size * 0.5f;
    const Vector2 t = glm::max(top, Vector2(0.0f)) * 0.5f;
    auto B = [&](float xs, float zs) { return Vector3(xs * h.x, -h.y, zs * h.z); };
    auto T = [&](float xs, float zs) { return Vector3(xs * t.x, h.y, offset + zs * t.y); };
    auto face = [&](int part, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
        // Outward is measured from the middle of the shifted body, not from the origin. With
        // length 4, top length 2 and offset -3, the front face's centre is at z = 0, which alone
        // tells nothing; minus the middle at -1.5 it gives +1.5, towards the front.
        const Vector3 centre = (a + b + c + d) * 0.25f;
        const Vector3 middle(0.0f, 0.0f, offset * 0.5f);
        QuadFacing(*m, part, a, b, c, d, centre - middle);
    };
    face(0, B(1, -1), B(1, 1), T(1, 1), T(1, -1));      // right side
    face(0, B(-1, 1), B(-1, -1), T(-1, -1), T(-1, 1));  // left side
    face(1, B(-1, 1), B(1, 1), T(1, 1), T(-1, 1));      // front: the windscreen
    face(1, B(1, -1), B(-1, -1), T(-1, -1), T(1, -1));  // back: the rear window
    QuadFacing(*m, 2, T(-1, 1), T(1, 1), T(1, -1), T(-1, -1), math::kUp);
    QuadFacing(*m, 2, B(-1, -1), B(1, -1), B(1, 1), B(-1, 1), -math::kUp);
    m->RecalculateBounds();
    return m;
}

// `top` is the upper radius as a share of the base: 0 makes a point, 1 a cylinder. Part 0 is the
// side and part 1 the flat ends.
std::shared_ptr<Mesh> Mesh::Cone(const Vector3& size, float top, int segments) {
    auto m = Begin("cone", size, 2);
    segments = std::clamp(segments, 3, 64);
    top = std::clamp(top, 0.0f, 1.0f);
    m->spec.Set("top", Value(top));
    m->spec.Set("segments", Value(static_cast<double>(segments)));
    // Made as a unit cone (radius 1 at the base, height 1), then stretched to the size.
    const Vector3 scale(size.x * 0.5f, size.y, size.z * 0.5f);
    auto at = [&](float angle, float radius, float y) {
        return Vector3(std::cos(angle) * radius * scale.x, y * scale.y, std::sin(angle) * radius * scale.z);
    };
    auto normal = [&](float angle) {
        // On the unit shape the radius shrinks by 1 - top over a height of 1, which gives the
        // upward share of the normal. For size (2, 2, 2) and top 0 at angle 0, (1, 1, 0) is
        // divided by (1, 2, 1) and becomes about (0.89, 0.45, 0), square to the side.
        return Stretched({std::cos(angle), 1.0f - top, std::sin(angle)}, scale);
    };
    const float step = 2.0f * math::kPi / static_cast<float>(segments);
    std::vector<Vector3> base;
    std::vector<Vector3> upper;
    for (int i = 0; i < segments; ++i) {
        const float a0 = step * static_cast<float>(i);
        const float a1 = a0 + step;
        const float mid = a0 + step * 0.5f;
        const std::uint32_t p0 = Vertex(*m, at(a0, 1.0f, -0.5f), normal(a0));
        const std::uint32_t p1 = Vertex(*m, at(a1, 1.0f, -0.5f), normal(a1));
        // A level direction through the middle of the segment, enough to tell outside from inside
        // for the winding.
        const Vector3 outward = at(mid, 1.0f, 0.0f);
        if (top <= 0.0f) {
            // The apex takes the normal between its two base corners: no seam, no singularity.
            const std::uint32_t apex = Vertex(*m, at(mid, 0.0f, 0.5f), normal(mid));
            TriangleFacing(*m, 0, p0, p1, apex, outward);
        } else {
            const std::uint32_t q1 = Vertex(*m, at(a1, top, 0.5f), normal(a1));
            const std::uint32_t q0 = Vertex(*m, at(a0, top, 0.5f), normal(a0));
            QuadOfVertices(*m, 0, p0, p1, q1, q0, outward);
            // Filled only for a blunt cone; for a pointed one it stays empty, and that is what
            // leaves out the upper cap below.
            upper.push_back(at(a0, top, 0.5f));
        }
        base.push_back(at(a0, 1.0f, -0.5f));
    }
    Cap(*m, 1, base, {0.0f, -0.5f * scale.y, 0.0f}, -math::kUp);
    if (!upper.empty()) Cap(*m, 1, upper, {0.0f, 0.5f * scale.y, 0.0f}, math::kUp);
    m->RecalculateBounds();
    return m;
}

// The axle runs along x: size.x is the width, size.y the diameter, and size.z the other diameter.
// Part 0 is the tyre and part 1 the rim, hub and hub caps.
std::shared_ptr<Mesh> Mesh::Wheel(const Vector3& size, float rim, float tread, int segments) {
    auto m = Begin("wheel", size, 2);
    segments = std::clamp(segments, 6, 64);
    // Rounding up cannot pass the limit of 64, as the largest odd count, 63, becomes 64. The spec
    // below records the adjusted values.
    if (segments % 2 != 0) ++segments;  // blocks and grooves alternate round the tyre
    rim = std::clamp(rim, 0.2f, 0.9f);
    const float hw = size.x * 0.5f;
    const float R = size.y * 0.5f;
    const float squash = size.z / std::max(size.y, 1e-6f);  // an oval wheel when y and z differ
    // The tread is cut into the radius rather than added to it, so the blocks' corners end at R
    // and the wheel keeps its size.
    tread = std::clamp(tread, 0.0f, R * 0.2f);
    m->spec.Set("rim", Value(rim));
    m->spec.Set("tread", Value(tread));
    m->spec.Set("segments", Value(static_cast<double>(segments)));
    // The cross-section is drawn in (x, r) metres and swept round the axle.
    const float base = R - tread;
    const float rimR = rim * R;
    const float shoulder = hw * 0.85f;
    const float step = 2.0f * math::kPi / static_cast<float>(segments);
    auto at = [&](float angle, float x, float r) {
        return Vector3(x, std::cos(angle) * r, std::sin(angle) * r * squash);
    };
    // Turns a normal of the cross-section to the given angle. `at` multiplies z by squash, so the
    // normal divides by it.
    auto swept = [&](const Vector2& n2, float angle) {
        return math::Normalized(Vector3(n2.x, std::cos(angle) * n2.y, std::sin(angle) * n2.y / squash));
    };
    // A ring of quads between two points of the cross-section; its normal is the section's own,
    // on the side that `hint` (a direction in (x, r)) points to. Neighbouring quads share their
    // edge's vertices (the normal is smooth round the axle), so a car's wheels cost the
    // rasteriser half the vertices.
    auto band = [&](int part, const Vector2& p0, const Vector2& p1, const Vector2& hint) {
        const Vector2 d = p1 - p0;
        // A right angle to the section's line, which could point to either side; the hint picks
        // the one wanted. The two points must differ, or there is no direction to normalise.
        Vector2 n2 = glm::normalize(Vector2(d.y, -d.x));
        if (glm::dot(n2, hint) < 0.0f) n2 = -n2;
        const auto first = static_cast<std::uint32_t>(m->positions.size());
        for (int i = 0; i < segments; ++i) {
            const float a = step * static_cast<float>(i);
            Vertex(*m, at(a, p0.x, p0.y), swept(n2, a));
            Vertex(*m, at(a, p1.x, p1.y), swept(n2, a));
        }
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t lo0 = first + 2 * static_cast<std::uint32_t>(i);
            // Vertices lie in pairs, p0 then p1, one pair per angle. The remainder joins the last
            // quad to the first pair: with 20 segments, i = 19 uses offsets 38 and 0.
            const std::uint32_t lo1 = first + 2 * static_cast<std::uint32_t>((i + 1) % segments);
            QuadOfVertices(*m, part, lo0, lo1, lo1 + 1, lo0 + 1,
                           swept(n2, step * (static_cast<float>(i) + 0.5f)));
        }
    };
    for (float side : {-1.0f, 1.0f}) {
        band(0, {side * hw * 0.92f, rimR}, {side * hw, R * 0.86f}, {side, 0.0f});                  // sidewall
        band(0, {side * hw, R * 0.86f}, {side * shoulder, base}, {side, 1.0f});                    // shoulder
        band(1, {side * hw * 0.92f, rimR}, {side * hw * 0.7f, rimR * 0.9f}, {side, 0.0f});         // rim lip
        band(1, {side * hw * 0.7f, rimR * 0.9f}, {side * hw * 0.7f, rimR * 0.3f}, {side, 0.0f});   // dish
        // The hub is a short tube round the axle, so its hint points away from the axle instead of
        // sideways.
        band(1, {side * hw * 0.7f, rimR * 0.3f}, {side * hw * 0.9f, rimR * 0.25f}, {0.0f, 1.0f});  // hub
        // The hub cap: a hexagon, so the wheel's turning shows even without a tread.
        std::vector<Vector3> ring;
        for (int i = 0; i < 6; ++i)
            ring.push_back(at(math::kPi / 3.0f * static_cast<float>(i), side * hw * 0.9f, rimR * 0.25f));
        Cap(*m, 1, ring, {side * hw * 0.9f, 0.0f, 0.0f}, {side, 0.0f, 0.0f});
    }
    // Joins the two shoulders. Without a tread, base equals R and this band is the running surface
    // itself.
    band(0, {-shoulder, base}, {shoulder, base}, {0.0f, 1.0f});  // the tread's floor
    if (tread > 0.0f) {
        // Blocks on every other segment: flat faces that catch the light as the wheel turns.
        for (int i = 0; i < segments; i += 2) {
            // A block fills the middle 80 percent of its segment. With 20 segments of 18 degrees,
            // the first runs from 1.8 to 16.2 degrees and the next starts at 37.8.
            const float a0 = step * (static_cast<float>(i) + 0.1f);
            const float a1 = a0 + step * 0.8f;
            const Vector3 lo[] = {at(a0, -shoulder, base), at(a1, -shoulder, base), at(a1, shoulder, base),
                                  at(a0, shoulder, base)};
            const Vector3 hi[] = {at(a0, -shoulder, R), at(a1, -shoulder, R), at(a1, shoulder, R),
                                  at(a0, shoulder, R)};
            // The block's own middle, from which its five faces look outwards. The underside is
            // left out, as it rests on the tread's floor.
            const Vector3 centre = at((a0 + a1) * 0.5f, 0.0f, (R + base) * 0.5f);
            auto face = [&](const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
                QuadFacing(*m, 0, a, b, c, d, (a + b + c + d) * 0.25f - centre);
            };
            face(hi[0], hi[1], hi[2], hi[3]);  // top
            face(lo[0], lo[1], hi[1], hi[0]);  // left end
            face(lo[3], lo[2], hi[2], hi[3]);  // right end
            face(lo[0], lo[3], hi[3], hi[0]);  // leading face
            face(lo[1], lo[2], hi[2], hi[1]);  // trailing face
        }
    }
    m->RecalculateBounds();
    return m;
}

// A list of one entry sends all of the piece's parts to `part`, because the last entry is repeated
// for the remaining ones.
void Mesh::Append(const Mesh& piece, const Vector3& at, const Quaternion& rotation, int part) {
    Append(piece, at, rotation, std::vector<int>{part});
}

void Mesh::Append(const Mesh& piece, const Vector3& at, const Quaternion& rotation,
                  const std::vector<int>& parts) {
    // Counted before the piece's vertices are added, since its indices must move up by this much:
    // with 24 vertices present, index 3 becomes 27. The piece must be another mesh, as its arrays
    // are read while this one's grow.
    const auto base = static_cast<std::uint32_t>(positions.size());
    for (std::size_t i = 0; i < piece.positions.size(); ++i) {
        // The piece turns about its own origin first and is then moved to `at`. Normals are turned
        // but not moved.
        positions.push_back(at + rotation * piece.positions[i]);
        normals.push_back(rotation * (i < piece.normals.size() ? piece.normals[i] : math::kUp));
        uvs.push_back(i < piece.uvs.size() ? piece.uvs[i] : Vector2(0.0f));
    }
    for (std::size_t k = 0; k < piece.submeshes.size(); ++k) {
        // A list shorter than the piece's parts repeats its last entry: {2, 5} for three parts
        // gives 2, 5, 5. An empty list or a negative number means part 0.
        const int target = parts.empty() ? 0 : std::max(0, parts[std::min(k, parts.size() - 1)]);
        // Growing to a higher part leaves the skipped ones empty: from one part, target 3 makes
        // four, with 1 and 2 holding no triangles.
        if (static_cast<int>(submeshes.size()) <= target)
            submeshes.resize(static_cast<std::size_t>(target) + 1);
        auto& idx = submeshes[static_cast<std::size_t>(target)];
        for (std::uint32_t index : piece.submeshes[k]) idx.push_back(base + index);
    }
    RecalculateBounds();
    ++revision;
}

namespace {

// Accepts zero despite its name and refuses infinity and not-a-number.
float PositiveNumber(const Value& v, const std::string& key) {
    if (!v.IsNumber() || !std::isfinite(v.AsNumber()) || v.AsNumber() < 0.0)
        throw LoadError("mesh: " + key + ": expected a number of 0 or more");
    return v.AsFloat();
}

int Count(const Value& v, const std::string& key, int least, int most) {
    // Not-a-number fails the comparison with its own floor and infinity fails the range, so the
    // conversion to int below only sees whole numbers within the limits.
    if (!v.IsNumber() || v.AsNumber() != std::floor(v.AsNumber()) || v.AsNumber() < least ||
        v.AsNumber() > most)
        throw LoadError("mesh: " + key + ": expected a whole number from " + std::to_string(least) + " to " +
                        std::to_string(most));
    return v.AsInt();
}

Vector3 ReadVector(const Value& v, const std::string& key) {
    if (!v.IsArray() || v.Size() != 3) throw LoadError("mesh: " + key + ": expected [x, y, z]");
    Vector3 out(0.0f);
    for (int i = 0; i < 3; ++i) {
        const Value& n = v.AsArray()[static_cast<std::size_t>(i)];
        if (!n.IsNumber() || !std::isfinite(n.AsNumber()))
            throw LoadError("mesh: " + key + ": expected numbers");
        out[i] = n.AsFloat();
    }
    return out;
}

/// The keys each primitive takes besides "primitive" and "size".
const std::map<std::string, std::set<std::string>>& PrimitiveKeys() {
    // Built once, on first use. FromSpec takes both the known names and the permitted keys from
    // here, so a new primitive or setting must be entered as well as handled there. "compound"
    // does not list "size", which is how a size on one gets refused.
    static const std::map<std::string, std::set<std::string>> keys = {
        {"box", {}},
        {"cube", {}},
        {"plane", {}},
        {"ramp", {}},
        {"sphere", {"segments", "rings"}},
        {"cylinder", {"segments"}},
        {"roundedBox", {"bevel", "segments"}},
        {"wedge", {"top", "offset"}},
        {"wheel", {"rim", "tread", "segments"}},
        {"cone", {"top", "segments"}},
        {"compound", {"pieces"}},
    };
    return keys;
}

}  // namespace

// Checks the name and all keys before building, so a misspelt key is an error instead of a
// silently ignored setting. A compound calls this again for its pieces.
std::shared_ptr<Mesh> Mesh::FromSpec(const Value& spec) {
    if (spec.IsString()) {
        // A bare name stands for the primitive with its defaults: "box" gives a cube of side 1.
        Value named = Value::MakeObject({{"primitive", spec}});
        return FromSpec(named);
    }
    if (!spec.IsObject()) throw LoadError("mesh: expected {\"primitive\": ..., \"size\": [...]}");
    const Value* primitiveValue = spec.Find("primitive");
    if (primitiveValue == nullptr || !primitiveValue->IsString())
        throw LoadError("mesh: primitive: expected a name");
    const std::string primitive = primitiveValue->AsString();
    const auto known = PrimitiveKeys().find(primitive);
    if (known == PrimitiveKeys().end()) {
        throw LoadError(
            "mesh: \"" + primitive +
            "\" is not box, sphere, cylinder, plane, ramp, roundedBox, wedge, wheel, cone or compound");
    }
    Vector3 size(1.0f);
    for (const auto& [key, v] : spec.AsObject()) {
        if (key == "primitive") continue;
        if (key == "size" && primitive != "compound") {
            if (!v.IsArray() || v.Size() < 2 || v.Size() > 3)
                throw LoadError("mesh: size: expected [x, y, z]");
            const auto& a = v.AsArray();
            for (const Value& n : a) {
                // Written as "not greater than zero" so that not-a-number is refused too.
                if (!n.IsNumber() || !(n.AsNumber() > 0.0) || !std::isfinite(n.AsNumber())) {
                    throw LoadError("mesh: size: expected positive numbers");
                }
            }
            // Two numbers size a plane: x by z.
            size = a.size() == 2 ? Vector3(a[0].AsFloat(), 1.0f, a[1].AsFloat())
                                 : Vector3(a[0].AsFloat(), a[1].AsFloat(), a[2].AsFloat());
        } else if (known->second.count(key) == 0) {
            throw LoadError("mesh: " + key + ": unknown key for a " + primitive);
        }
    }
    // Checks only for a finite number of 0 or more; upper limits are left to the builders, which
    // clamp quietly. A wheel with "rim" 2 is built with 0.9, whereas a count outside its range is
    // an error.
    auto number = [&](const char* key, float fallback) {
        const Value* v = spec.Find(key);
        return v != nullptr ? PositiveNumber(*v, key) : fallback;
    };
    auto count = [&](const char* key, int fallback, int least, int most) {
        const Value* v = spec.Find(key);
        return v != nullptr ? Count(*v, key, least, most) : fallback;
    };
    if (primitive == "box" || primitive == "cube") return Box(size);
    if (primitive == "sphere") return Sphere(size, count("segments", 24, 3, 96), count("rings", 16, 2, 64));
    if (primitive == "cylinder") return Cylinder(size, count("segments", 24, 3, 96));
    if (primitive == "plane") return Plane(size);
    if (primitive == "ramp") return Ramp(size);
    if (primitive == "roundedBox") {
        return RoundedBox(size, number("bevel", std::min({size.x, size.y, size.z}) * 0.1f),
                          count("segments", 1, 1, 8));
    }
    if (primitive == "wedge") {
        Vector2 top(size.x * 0.8f, size.z * 0.6f);
        if (const Value* t = spec.Find("top")) {
            if (!t->IsArray() || t->Size() != 2) throw LoadError("mesh: top: expected [x, z]");
            top = {PositiveNumber(t->AsArray()[0], "top"), PositiveNumber(t->AsArray()[1], "top")};
        }
        float offset = 0.0f;
        // Read apart from the `number` helper because an offset may be negative, moving the top
        // towards -z.
        if (const Value* o = spec.Find("offset")) {
            if (!o->IsNumber() || !std::isfinite(o->AsNumber()))
                throw LoadError("mesh: offset: expected a number");
            offset = o->AsFloat();
        }
        return Wedge(size, top, offset);
    }
    if (primitive == "wheel")
        return Wheel(size, number("rim", 0.6f), number("tread", 0.0f), count("segments", 20, 6, 64));
    if (primitive == "cone") return Cone(size, number("top", 0.0f), count("segments", 16, 3, 64));
    // A compound: its pieces, each placed and turned.
    const Value* pieces = spec.Find("pieces");
    if (pieces == nullptr || !pieces->IsArray() || pieces->Size() == 0)
        throw LoadError("mesh: pieces: expected a list of primitives");
    auto m = std::make_shared<Mesh>();
    m->name = "compound";
    m->submeshes.resize(1);
    for (const Value& piece : pieces->AsArray()) {
        if (!piece.IsObject()) throw LoadError("mesh: pieces: expected {\"primitive\": ...}");
        // Collects the keys that describe the piece's shape, while position, rotation and part
        // numbers are taken out. Left in, those would be refused as unknown keys.
        Value own = Value::MakeObject();
        Vector3 at(0.0f);
        Vector3 euler(0.0f);
        std::vector<int> parts{0};
        bool partGiven = false;
        for (const auto& [key, v] : piece.AsObject()) {
            if (key == "position") {
                at = ReadVector(v, key);
            } else if (key == "rotation") {
                euler = ReadVector(v, key);
            } else if (key == "part" || key == "parts") {
                // Catches the pair in either order, since whichever comes second finds the flag
                // set.
                if (partGiven) throw LoadError("mesh: pieces: give \"part\" or \"parts\", not both");
                partGiven = true;
                if (key == "part") {
                    parts = {Count(v, key, 0, 15)};
                } else {
                    if (!v.IsArray() || v.Size() == 0)
                        throw LoadError("mesh: parts: expected a list of part numbers");
                    parts.clear();
                    for (const Value& n : v.AsArray()) parts.push_back(Count(n, key, 0, 15));
                }
            } else {
                own.Set(key, v);
            }
        }
        // Compounds are one level deep: a piece with "pieces" stops here, and one that is a
        // compound without them fails inside FromSpec.
        if (own.Has("pieces")) throw LoadError("mesh: pieces: a piece cannot be a compound itself");
        m->Append(*FromSpec(own), at, math::Euler(euler), parts);
    }
    // The description is kept as given, pieces and placement included, because the specs of the
    // separate pieces are gone once they are merged.
    m->spec = spec;
    // Append raised the revision once per piece; a freshly loaded mesh starts from 0 again.
    m->revision = 0;
    return m;
}

void FieldCodec<std::shared_ptr<Mesh>>::Load(std::shared_ptr<Mesh>& v, const Value& value, LoadContext& ctx) {
    if (value.IsNull()) {
        v.reset();
        return;
    }
    // Takes either an object holding the spec under the mesh kind's key or the spec itself.
    const Value* spec = value.IsObject() && value.Has(Mesh::kKind) ? value.Find(Mesh::kKind) : &value;
    // Tried before the ordinary loading because a copy token refers to an existing mesh. The cast
    // gives null when there is no token or its asset is not a mesh, and loading goes on.
    if (auto same = std::dynamic_pointer_cast<Mesh>(detail::AssetFromCopyToken(*spec))) {
        v = same;  // a copy of an object shares the original's asset
        return;
    }
    try {
        // If loading throws, the assignment does not happen and `v` keeps its former mesh; the
        // error is passed on with the place in front.
        v = std::dynamic_pointer_cast<Mesh>(ctx.LoadAsset(Mesh::kKind, *spec));
    } catch (const LoadError& e) {
        throw LoadError(ctx.where + ": " + e.what());
    }
    if (!v) throw LoadError(ctx.where + ": not a mesh");
}

// The counterpart of Load: null for no mesh, a token that keeps the same mesh shared when copying,
// otherwise the spec. A mesh without a spec is written by its name.
Value FieldCodec<std::shared_ptr<Mesh>>::Dump(const std::shared_ptr<Mesh>& v, const DumpContext& dc) {
    if (!v) return Value();
    if (dc.forCopy) return Value::MakeObject({{Mesh::kKind, detail::AssetCopyToken(v)}});
    return Value::MakeObject({{Mesh::kKind, v->spec.IsNull() ? Value(v->name) : v->spec}});
}

}  // namespace platform
