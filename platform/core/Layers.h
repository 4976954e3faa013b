#pragma once
// Layer names and numbers (0..31), shared by physics (masks, collision matrix), cameras and data.
//
// Design decisions:
// - The table comes from content/layers.json; until it is loaded, the built-in layers are known
//   (0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI").
// - A mask is a 32-bit set of layer bits; kAllLayers is every layer.
#include <cstdint>
#include <map>
#include <string>

namespace platform {

using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

class Layers {
public:
    /// The layer's number, or -1 when no layer has that name.
    static int NameToLayer(const std::string& name);
    /// The layer's name, or "" for an unnamed layer.
    static std::string LayerToName(int layer);
    /// Mask of the named layers; unknown names are ignored.
    static LayerMask GetMask(std::initializer_list<const char*> names);
    static void Set(const std::map<int, std::string>& table);
    static const std::map<int, std::string>& table();
    /// The mask casts use when none is given: every layer but "Ignore Raycast" and "Waypoint".
    static LayerMask DefaultRaycastLayers();
};

}  // namespace platform
