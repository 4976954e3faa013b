#pragma once
// Meshes: the primitive shapes the game's objects are drawn with, made in code.
//
// Design decisions:
// - Each primitive fits the box "size" (default 1 x 1 x 1) centred on the object's origin:
//   "box", "sphere" (an ellipsoid when the size is uneven; "segments" and "rings" make it as
//   low-poly as wanted), "cylinder" (axis along y; two parts: 0 the side, 1 the caps, so a second
//   material can colour the ends), "plane" (flat at y = 0, facing up, size x by z) and "ramp" (a
//   wedge rising from the front, -z, to the back, +z).
// - Shapes for cars and props: "roundedBox" (edges rounded by "bevel" metres over "segments"
//   steps; one step is a chamfer with soft normals), "wedge" (a tapered box: the bottom is size
//   x by z, the top face is "top" [x, z] metres, moved "offset" metres along z, so a cabin gets a
//   sloped windscreen and rear window; parts 0 the sides, 1 the front and back, 2 the top and
//   bottom), "wheel" (axle along x, size [width, diameter, diameter]; part 0 the tyre with a tread
//   ring of "tread" metres deep blocks, part 1 the rim and hub, the rim "rim" times the diameter)
//   and "cone" (axis along y, apex up; "top" is the top's share of the base radius, so 0 is a
//   point and more is a frustum; parts 0 the side, 1 the caps).
// - "compound" joins several primitives into one mesh, drawn in one call per part: {"primitive":
//   "compound", "pieces": [{"primitive": ..., "size": ..., "position": [x, y, z], "rotation":
//   [x, y, z] (degrees), "part": n}, ...]}; each piece goes into part n (default 0), or, with
//   "parts": [n0, n1, ...], its own part i into part ni (a cabin's glass and roof apart).
// - Normals point out of the shape and triangles wind counter-clockwise seen from outside, so
//   light and back-face culling agree.
// - A mesh keeps its data on the CPU (headless runs need no GPU); the window module uploads it
//   on first draw and again whenever `revision` changes.
// - Scene files give meshes as {"mesh": {"primitive": "box", "size": [2, 1, 4]}} or {"mesh":
//   "box"}; a mesh is written back the same way, so copies and dumps rebuild the same shape.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"
#include "platform/core/Value.h"

namespace platform {

class Mesh : public Asset {
public:
    static constexpr const char* kKind = "mesh";

    std::vector<Vector3> positions;
    std::vector<Vector3> normals;
    std::vector<Vector2> uvs;
    std::vector<std::vector<std::uint32_t>> submeshes;  // triangle indices per part
    Vector3 boundsMin{0.0f};
    Vector3 boundsMax{0.0f};
    Value spec;                  // how to make it again
    std::uint32_t revision = 0;  // bump after changing the data

    int submeshCount() const { return static_cast<int>(submeshes.size()); }
    void RecalculateBounds();

    static std::shared_ptr<Mesh> Box(const Vector3& size = Vector3(1.0f));
    static std::shared_ptr<Mesh> Sphere(const Vector3& size = Vector3(1.0f), int segments = 24,
                                        int rings = 16);
    static std::shared_ptr<Mesh> Cylinder(const Vector3& size = Vector3(1.0f), int segments = 24);
    static std::shared_ptr<Mesh> Plane(const Vector3& size = Vector3(1.0f));
    static std::shared_ptr<Mesh> Ramp(const Vector3& size = Vector3(1.0f));
    static std::shared_ptr<Mesh> RoundedBox(const Vector3& size, float bevel, int segments = 1);
    static std::shared_ptr<Mesh> Wedge(const Vector3& size, const Vector2& top, float offset = 0.0f);
    static std::shared_ptr<Mesh> Wheel(const Vector3& size, float rim = 0.6f, float tread = 0.0f,
                                       int segments = 20);
    static std::shared_ptr<Mesh> Cone(const Vector3& size, float top = 0.0f, int segments = 16);
    /// Adds every part of `piece`, moved by `at` and turned by `rotation`, to part `part`.
    void Append(const Mesh& piece, const Vector3& at, const Quaternion& rotation, int part);
    /// The same, with the piece's part i going to part parts[i] (its last entry for the rest).
    void Append(const Mesh& piece, const Vector3& at, const Quaternion& rotation,
                const std::vector<int>& parts);
    /// {"primitive": name, "size": [x, y, z], and the primitive's own keys} or a primitive name;
    /// LoadError for anything else.
    static std::shared_ptr<Mesh> FromSpec(const Value& spec);
};
using MeshRef = std::shared_ptr<Mesh>;

template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
    static void Load(std::shared_ptr<Mesh>& v, const Value& value, LoadContext& ctx);
    static Value Dump(const std::shared_ptr<Mesh>& v, const DumpContext& dc);
};

}  // namespace platform
