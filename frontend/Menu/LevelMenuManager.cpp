#include "frontend/Menu/LevelMenuManager.h"

#include "common/Names.h"

using namespace platform;

CARCOMBAT_COMPONENT(LevelMenuManager);

namespace {
std::string At(const std::vector<std::string>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return {};
    return list[static_cast<std::size_t>(index)];
}
}  // namespace

std::string LevelMenuManager::SceneOf(int index) const {
    return At(Scenes, index);
}

std::string LevelMenuManager::DeathMatchSceneOf(int index) const {
    const std::string scene = SceneOf(index);
    return scene.empty() ? scene : scene + names::kDeathMatchSuffix;
}

std::string LevelMenuManager::NameOf(int index) const {
    return At(names, index);
}
