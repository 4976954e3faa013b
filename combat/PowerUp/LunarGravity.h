#pragma once
// What the lunar gravity writes and puts back: the world's gravity drops to the moon's for the
// effect and returns to the normal (0, -9.81, 0) at its end, with the sky. The values put back
// are fixed, as for the sky.
//
// An item destroyed while its effect runs (its car destroyed at a match end, an exploding race
// car) makes no end of its own, so it puts back what its end would as it goes: the normal
// gravity, the arena's sky, its car's push switched off, the effect object removed. Not while a
// scene is unloading, nor once another scene has replaced the one where the effect began: each
// scene sets its own gravity and sky at its load, and a late write would win.
#include <string>

#include "platform/core/Math.h"

namespace lunar {
inline const platform::Vector3 kMoonGravity{0.0f, -1.62f, 0.0f};
inline const platform::Vector3 kNormalGravity{0.0f, -9.81f, 0.0f};
/// The world-axis force that holds a player holder's car to the ground while the nitro pushes.
inline const platform::Vector3 kHolderPush{0.0f, -3000.0f, 0.0f};

/// The scene now, remembered at the use.
std::string SceneNow();
/// Whether an item going now, whose effect began in sceneAtUse, should put the world back itself.
bool PutsBackOnDestroy(bool effectRunning, const std::string& sceneAtUse);
}  // namespace lunar
