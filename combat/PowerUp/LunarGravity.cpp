/*
 * Answers, from the current world, which scene is running and whether an item being destroyed must
 * undo its effect itself.
 */
#include "combat/PowerUp/LunarGravity.h"

#include "platform/core/World.h"

namespace lunar {

std::string SceneNow() {
    const platform::World* world = platform::World::CurrentOrNull();
    return world != nullptr ? world->sceneName() : std::string();
}

bool PutsBackOnDestroy(bool effectRunning, const std::string& sceneAtUse) {
    const platform::World* world = platform::World::CurrentOrNull();
    // The null test comes before the calls on world, as an item can be destroyed when no world is
    // left.
    return effectRunning && world != nullptr && !world->unloadingScene() && world->sceneName() == sceneAtUse;
}

}  // namespace lunar
