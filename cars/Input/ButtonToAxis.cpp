/*
 * Connects an on-screen button to a slot of the InputManager that Start looks for on the race
 * manager object.
 */
#include "cars/Input/ButtonToAxis.h"

#include "common/Names.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

using namespace platform;

void ButtonToAxis::Start() {
    GameObject* match = GameObject::Find(names::kRaceManager);
    im = match != nullptr ? match->GetComponent<InputManager>() : nullptr;
}

void ButtonToAxis::OnPointerDown(PointerEventData&) {
    // With responseSpeed 3 and a frame of 0.02 s, one press takes a slot from 0 to 0.06.
    const float current = im->GetAxis(axis);
    im->SetAxis(axis,
                math::MoveTowards(current, value, Time::deltaTime() * static_cast<float>(responseSpeed)));
}

void ButtonToAxis::OnPointerUp(PointerEventData&) {
    im->SetAxis(axis, 0.0f);
}

CARCOMBAT_COMPONENT(ButtonToAxis);
