#pragma once
// Puts the engine together for a run: the services the world loop drives and the settings they
// take. Kept apart from main() so tests of the executable's set-up need no process.
#include "app/Options.h"
#include "platform/core/World.h"

namespace app {

/// Creates the engine systems in their order and applies the settings to them.
void SetUpEngine(platform::World& world, const Options& options);

}  // namespace app
