/*
 * Looks the car up by tag again on every frame, so a replaced car is picked up, and keeps the last
 * one found when neither tag matches.
 */
#include "cars/Camera/LookAtCamera.h"

#include "common/Names.h"
#include "platform/core/Time.h"

using namespace platform;

void LookAtCamera::Start() {
    car = GameObject::FindWithTag(names::kPlayer);
}

void LookAtCamera::Update() {
    if (GameObject* one = GameObject::FindWithTag(names::kPlayer)) {
        car = one;
    } else if (GameObject* two = GameObject::FindWithTag(names::kPlayer2)) {
        car = two;
    }
    if (Time::time() > nextActionTime && car) {
        // Adds to the old deadline, not to the current time: at 0.35 with a deadline of 0.1, three
        // frames in a row turn before the deadline (0.4) is ahead again.
        nextActionTime += period;
        transform().LookAt(car->transform().position(), Vector3(0.0f, -1.0f, 0.0f));
    }
}

CARCOMBAT_COMPONENT(LookAtCamera);
