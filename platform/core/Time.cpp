/*
 * Forwards each read, and the one write of the time scale, to whichever world World::Current()
 * returns at that moment; nothing is kept here, and a call made while no world is running throws
 * MissingReferenceError.
 */
#include "platform/core/Time.h"

#include "platform/core/World.h"

namespace platform {

float Time::deltaTime() {
    return World::Current().deltaTime();
}
float Time::unscaledDeltaTime() {
    return World::Current().unscaledDeltaTime();
}
float Time::fixedDeltaTime() {
    return World::Current().fixedDeltaTime();
}
float Time::time() {
    return static_cast<float>(World::Current().time());
}
float Time::unscaledTime() {
    return static_cast<float>(World::Current().unscaledTime());
}
float Time::timeScale() {
    return World::Current().timeScale();
}
void Time::SetTimeScale(float scale) {
    World::Current().SetTimeScale(scale);
}
std::int64_t Time::frameCount() {
    return World::Current().frameCount();
}

}  // namespace platform
