#pragma once
// Game time, read by components.
//
// Design decisions:
// - Scaled time drives waits, delayed destruction, repeated calls and the physics steps; a time
//   scale of 0 stops them all while per-frame callbacks still run with a delta of 0.
// - Inside a physics-step callback deltaTime() is the step length.
// - time() is scaled time since the application started, not since the scene loaded.
#include <cstdint>

namespace platform {

class Time {
public:
    static float deltaTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float timeScale();
    static void SetTimeScale(float scale);
    static std::int64_t frameCount();
};

}  // namespace platform
