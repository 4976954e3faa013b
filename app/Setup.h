#pragma once
// Puts the engine together for a run: the services the world loop drives and the settings they
// take. Kept apart from main() so tests of the executable's set-up need no process.
#include <string>
#include <vector>

#include "app/Options.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"

namespace app {

/// Creates the engine systems in their order, applies the settings to them and, unless headless,
/// opens the window and the devices. False with a message when the window cannot be opened.
bool SetUpEngine(platform::World& world, const Options& options, std::string& error);

/// The type and range of every setting the game reads, for Settings::Load.
const std::vector<platform::SettingRule>& SettingRules();

}  // namespace app
