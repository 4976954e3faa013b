/*
 * Jitters the local position once per frame from a routine. The resting place is read when the
 * routine first runs and written back at the end, so a shake should begin with the object at rest.
 */
#include "cars/Camera/CameraShake.h"

#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

using namespace platform;

Routine CameraShake::Shake(float duration, float magnitude) {
    const Vector3 originalPos = transform().localPosition();
    float elapsed = 0.0f;
    while (elapsed < duration) {
        const float x = Random::Range(-1.0f, 1.0f) * magnitude;
        const float y = Random::Range(-1.0f, 1.0f) * magnitude;
        transform().SetLocalPosition(Vector3(x, y, originalPos.z));
        elapsed += Time::deltaTime();
        co_await NextFrame();
    }
    transform().SetLocalPosition(originalPos);
}

CARCOMBAT_COMPONENT(CameraShake);
