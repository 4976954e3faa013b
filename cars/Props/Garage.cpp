/*
 * Turns trigger contacts into animator calls: a qualifying car sets the opening trigger, and the
 * whole animator is switched off to hold the door and on again to continue.
 */
#include "cars/Props/Garage.h"

#include "common/MatchObject.h"
#include "common/Names.h"

using namespace platform;

void Garage::Start() {
    _animator = GetComponent<Animator>();
    // Read once, so a later change of mode does not reach this door.
    deathMatch = match::IsSinglePlayerDeathMatch();
}

void Garage::OnTriggerEnter(Collider& other) {
    const std::string& tag = other.gameObject().tag();
    if (tag == names::kEnemy) _animator->SetTrigger(kOpenDoor);
    if (deathMatch && (tag == names::kPlayerIgnore || tag == names::kAlly || tag == names::kPlayerIgnore2))
        _animator->SetTrigger(kOpenDoor);
}

void Garage::OnTriggerExit(Collider&) {
    _animator->SetEnabled(true);
}

void Garage::PauseAnimatorEvent() {
    _animator->SetEnabled(false);
}

CARCOMBAT_COMPONENT(Garage);
