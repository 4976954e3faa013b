/*
 * Keeps one process-wide table of layer numbers and names, and builds 32-bit masks from it by
 * name.
 */
#include "platform/core/Layers.h"

namespace platform {
namespace {
std::map<int, std::string>& Table() {
    static std::map<int, std::string> table = {
        {0, "Default"}, {1, "TransparentFX"}, {2, "Ignore Raycast"}, {4, "Water"}, {5, "UI"}};
    return table;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
    // The map is walked in ascending order, so a duplicate name yields its lowest number.
    for (const auto& [layer, n] : Table()) {
        if (n == name) return layer;
    }
    return -1;
}

std::string Layers::LayerToName(int layer) {
    auto it = Table().find(layer);
    return it != Table().end() ? it->second : std::string();
}

LayerMask Layers::GetMask(std::initializer_list<const char*> names) {
    LayerMask mask = 0;
    for (const char* name : names) {
        const int layer = NameToLayer(name);
        // The range check drops unknown names (-1) and keeps the shift defined. With the built-in
        // table, "Default" and "Water" give 0x11.
        if (layer >= 0 && layer < 32) mask |= 1u << layer;
    }
    return mask;
}

void Layers::Set(const std::map<int, std::string>& table) {
    Table() = table;
}
const std::map<int, std::string>& Layers::table() {
    return Table();
}

LayerMask Layers::DefaultRaycastLayers() {
    LayerMask mask = kAllLayers;
    // Looked up on each call, so the mask follows the table last passed to Set.
    for (const char* name : {"Ignore Raycast", "Waypoint"}) {
        const int layer = NameToLayer(name);
        if (layer >= 0 && layer < 32) mask &= ~(1u << layer);
    }
    return mask;
}

}  // namespace platform
