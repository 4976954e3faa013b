#pragma once
// Meshes: the primitive shapes the game's objects are drawn with, made in code.
//
// Design decisions:
// - Each primitive fits the box "size" (default 1 x 1 x 1) centred on the object's origin:
//   "box", "sphere" (an ellipsoid when the size is uneven), "cylinder" (axis along y; two parts:
//   0 the side, 1 the caps, so a second material can colour the ends), "plane" (flat at y = 0,
//   facing up, size x by z) and "ramp" (a wedge rising from the front, -z, to the back, +z).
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
    /// {"primitive": name, "size": [x, y, z]} or a primitive name; LoadError for anything else.
    static std::shared_ptr<Mesh> FromSpec(const Value& spec);
};
using MeshRef = std::shared_ptr<Mesh>;

template <>
struct FieldCodec<std::shared_ptr<Mesh>> {
    static void Load(std::shared_ptr<Mesh>& v, const Value& value, LoadContext& ctx);
    static Value Dump(const std::shared_ptr<Mesh>& v, const DumpContext& dc);
};

}  // namespace platform
