#include "frontend/Menu/ColorMenuManager.h"

using namespace platform;

CARCOMBAT_COMPONENT(ColorMenuManager);

const Color* ColorMenuManager::PaletteColor(int index) const {
    if (index < 0 || index >= static_cast<int>(colors.size())) return nullptr;
    return &colors[static_cast<std::size_t>(index)];
}
