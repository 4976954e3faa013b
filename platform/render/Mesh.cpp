/*
 * Generates box, sphere, cylinder, plane and ramp meshes and reads and writes them as object
 * fields. A generator starts with Begin, which names the mesh, sizes its submesh list and records
 * the spec; it then appends vertices and indices and ends with RecalculateBounds. FromSpec turns a
 * name or an object into a call to one generator. Dump writes the recorded spec back, so that
 * loading it can run the same generator with the same size.
 */
#include "platform/render/Mesh.h"

#include <cmath>

#include "platform/core/Assets.h"
#include "platform/core/Errors.h"

namespace platform {
namespace {

[[maybe_unused]] const bool kRegistered = [] {
    AssetLibrary::Instance().RegisterLoader(
        Mesh::kKind, [](const Value& spec) -> std::shared_ptr<Asset> { return Mesh::FromSpec(spec); });
    return true;
}();

/// Adds a flat quad a-b-c-d (counter-clockwise seen from outside) to part `sub`.
void Quad(Mesh& m, int sub, const Vector3& a, const Vector3& b, const Vector3& c, const Vector3& d) {
    // The winding decides which way the normal points. For the +z face of a unit box, b - a is (1,
    // 0, 0) and d - a is (0, 1, 0), whose cross product is (0, 0, 1).
    const Vector3 n = math::Normalized(math::Cross(b - a, d - a));
    // Read before the vertices are added, so it is the index of corner a. Vertices are not shared
    // between quads, which keeps edges sharp.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    const Vector3 corners[] = {a, b, c, d};
    const Vector2 uv[] = {{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(n);
        m.uvs.push_back(uv[i]);
    }
    auto& idx = m.submeshes[static_cast<std::size_t>(sub)];
    idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// Corners must run counter-clockwise seen from outside, as for Quad, because the normal comes from
// that order.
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

// The parts count must cover the largest part index passed to Quad or Triangle, since neither of
// them grows submeshes.
std::shared_ptr<Mesh> Begin(const char* primitive, const Vector3& size, int parts) {
    auto m = std::make_shared<Mesh>();
    m->name = primitive;
    m->submeshes.resize(static_cast<std::size_t>(parts));
    m->spec = Value::MakeObject({{"primitive", Value(primitive)}, {"size", SizeValue(size)}});
    return m;
}

}  // namespace

void Mesh::RecalculateBounds() {
    if (positions.empty()) {
        boundsMin = boundsMax = Vector3(0.0f);
        return;
    }
    // Starting from a real vertex keeps the origin out of the bounds when the mesh lies away from
    // it: x values 2 and 5 give 2 to 5, not 0 to 5.
    boundsMin = boundsMax = positions[0];
    for (const Vector3& p : positions) {
        boundsMin = glm::min(boundsMin, p);
        boundsMax = glm::max(boundsMax, p);
    }
}

std::shared_ptr<Mesh> Mesh::Box(const Vector3& size) {
    auto m = Begin("box", size, 1);
    const Vector3 h = size * 0.5f;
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

std::shared_ptr<Mesh> Mesh::Plane(const Vector3& size) {
    auto m = Begin("plane", size, 1);
    const float x = size.x * 0.5f;
    const float z = size.z * 0.5f;
    // size.y has no effect on the geometry, only on the recorded spec. This corner order makes the
    // normal +y.
    Quad(*m, 0, {-x, 0.0f, z}, {x, 0.0f, z}, {x, 0.0f, -z}, {-x, 0.0f, -z});
    m->RecalculateBounds();
    return m;
}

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

// Lays out rings + 1 rows of segments + 1 vertices, from the +y pole (v = 0) to the -y pole (v =
// 1). The last column repeats the first one's position with u = 1, so the texture does not run
// backwards across the seam.
std::shared_ptr<Mesh> Mesh::Sphere(const Vector3& size, int segments, int rings) {
    auto m = Begin("sphere", size, 1);
    segments = std::max(3, segments);
    rings = std::max(2, rings);
    const Vector3 r = size * 0.5f;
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
            // a and b are neighbours on one row, with c and d below them. With 24 segments a row
            // holds 25 vertices, so j = 1, i = 2 gives 27, 28, 52 and 53.
            const std::uint32_t a = j * row + i, b = a + 1, c = a + row, d = c + 1;
            idx.insert(idx.end(), {a, b, d, a, d, c});
        }
    }
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::Cylinder(const Vector3& size, int segments) {
    auto m = Begin("cylinder", size, 2);
    segments = std::max(3, segments);
    const Vector3 r = size * 0.5f;
    auto ring = [&](int i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments) * 2.0f * math::kPi;
        return Vector3(std::cos(t), 0.0f, std::sin(t));
    };
    // Each segment adds 4 side vertices and two cap triangles of 3, so 24 segments give 240
    // vertices. The caps need their own because their normals point along y.
    for (int i = 0; i < segments; ++i) {
        const Vector3 a = ring(i), b = ring(i + 1);
        const auto base = static_cast<std::uint32_t>(m->positions.size());
        const Vector3 pts[] = {{a.x * r.x, -r.y, a.z * r.z},
                               {b.x * r.x, -r.y, b.z * r.z},
                               {b.x * r.x, r.y, b.z * r.z},
                               {a.x * r.x, r.y, a.z * r.z}};
        // Neighbouring segments use the same radial normal where they meet, so the side shades
        // smoothly although its vertices are not shared.
        const Vector3 ns[] = {a, b, b, a};
        for (int k = 0; k < 4; ++k) {
            m->positions.push_back(pts[k]);
            m->normals.push_back(math::Normalized(ns[k] / glm::max(Vector3(r.x, 1.0f, r.z), Vector3(1e-6f))));
            // The b corners (k = 1 and 2) take u from the next step: with 24 segments, i = 5 gives
            // 5/24 on one edge and 6/24 on the other.
            m->uvs.push_back({static_cast<float>(i + (k == 1 || k == 2)) / static_cast<float>(segments),
                              k < 2 ? 0.0f : 1.0f});
        }
        // Wound so that the outside faces outwards.
        m->submeshes[0].insert(m->submeshes[0].end(), {base, base + 3, base + 2, base, base + 2, base + 1});
        // The top runs from b to a and the bottom from a to b, because the two caps face opposite
        // ways.
        Triangle(*m, 1, {0.0f, r.y, 0.0f}, pts[2], pts[3]);
        Triangle(*m, 1, {0.0f, -r.y, 0.0f}, pts[0], pts[1]);
    }
    m->RecalculateBounds();
    return m;
}

std::shared_ptr<Mesh> Mesh::FromSpec(const Value& spec) {
    std::string primitive;
    Vector3 size(1.0f);
    if (spec.IsString()) {
        primitive = spec.AsString();
    } else if (spec.IsObject()) {
        for (const auto& [key, v] : spec.AsObject()) {
            if (key == "primitive") {
                if (!v.IsString()) throw LoadError("mesh: primitive: expected a name");
                primitive = v.AsString();
            } else if (key == "size") {
                if (!v.IsArray() || v.Size() < 2 || v.Size() > 3)
                    throw LoadError("mesh: size: expected [x, y, z]");
                // The two-number form is accepted for any primitive, with y set to 1: [4, 6]
                // becomes (4, 1, 6).
                const auto& a = v.AsArray();
                for (const Value& n : a) {
                    // Written as !(x > 0) so that NaN is refused too, since every ordered
                    // comparison with it is false.
                    if (!n.IsNumber() || !(n.AsNumber() > 0.0) || !std::isfinite(n.AsNumber())) {
                        throw LoadError("mesh: size: expected positive numbers");
                    }
                }
                // Two numbers size a plane: x by z.
                size = a.size() == 2 ? Vector3(a[0].AsFloat(), 1.0f, a[1].AsFloat())
                                     : Vector3(a[0].AsFloat(), a[1].AsFloat(), a[2].AsFloat());
            } else {
                throw LoadError("mesh: " + key + ": unknown key");
            }
        }
    } else {
        throw LoadError("mesh: expected {\"primitive\": ..., \"size\": [...]}");
    }
    // Chosen after all keys are read, so their order does not matter. "cube" builds a mesh whose
    // spec says "box". An object without "primitive" leaves the name empty and reaches the
    // LoadError below.
    if (primitive == "box" || primitive == "cube") return Box(size);
    if (primitive == "sphere") return Sphere(size);
    if (primitive == "cylinder") return Cylinder(size);
    if (primitive == "plane") return Plane(size);
    if (primitive == "ramp") return Ramp(size);
    throw LoadError("mesh: \"" + primitive + "\" is not box, sphere, cylinder, plane or ramp");
}

void FieldCodec<std::shared_ptr<Mesh>>::Load(std::shared_ptr<Mesh>& v, const Value& value, LoadContext& ctx) {
    if (value.IsNull()) {
        v.reset();
        return;
    }
    // Accepts {"mesh": x} as well as a bare x such as "box".
    const Value* spec = value.IsObject() && value.Has(Mesh::kKind) ? value.Find(Mesh::kKind) : &value;
    if (auto same = std::dynamic_pointer_cast<Mesh>(detail::AssetFromCopyToken(*spec))) {
        v = same;  // a copy of an object shares the original's asset
        return;
    }
    try {
        v = std::dynamic_pointer_cast<Mesh>(ctx.LoadAsset(Mesh::kKind, *spec));
    } catch (const LoadError& e) {
        throw LoadError(ctx.where + ": " + e.what());
    }
    if (!v) throw LoadError(ctx.where + ": not a mesh");
}

Value FieldCodec<std::shared_ptr<Mesh>>::Dump(const std::shared_ptr<Mesh>& v, const DumpContext& dc) {
    if (!v) return Value();
    if (dc.forCopy) return Value::MakeObject({{Mesh::kKind, detail::AssetCopyToken(v)}});
    // A mesh filled in by hand has a null spec unless its maker sets one; its name is written
    // instead.
    return Value::MakeObject({{Mesh::kKind, v->spec.IsNull() ? Value(v->name) : v->spec}});
}

}  // namespace platform
