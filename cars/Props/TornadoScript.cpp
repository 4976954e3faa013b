/*
 * Loops one coroutine that tweens the object to random offsets. Start records the position before
 * starting it, because every target is built on that point.
 */
#include "cars/Props/TornadoScript.h"

#include "platform/core/Random.h"
#include "platform/fx/Tween.h"

using namespace platform;

void TornadoScript::Start() {
    originalPosition = transform().position();
    StartCoroutine(Movement(), "Movement");
}

Routine TornadoScript::Movement() {
    while (true) {
        const float dx = Random::Range(-movementRadius, movementRadius);
        const float dz = Random::Range(-movementRadius, movementRadius);
        const Vector3 offset{dx, 0.0f, dz};
        // Offsets of 3 and 4 give 5 m, which is 10 s at speed 0.5.
        const float seconds = math::Length(offset) / movementSpeed;
        Tween::MoveTo(gameObject(), originalPosition + offset, seconds, movementEaseType);
        co_await Seconds(seconds + kPauseBetweenLegs);
    }
}

CARCOMBAT_COMPONENT(TornadoScript);
