/*
 * Sets the engine loop's pitch each frame in three bands: the controller's carspeed selects the
 * band, while the rigidbody's velocity sets the rise within the middle one.
 */
#include "cars/Lights/EngineSound.h"

#include "platform/core/Math.h"

using namespace platform;

template <class Controller>
void EngineSoundOf<Controller>::Start() {
    carContr = GetComponent<Controller>();
    body_ = GetComponent<Rigidbody>();
    // Read once, so a later change to topSpeed does not move the upper band.
    maxSpeed = carContr->topSpeed;
}

template <class Controller>
void EngineSoundOf<Controller>::Update() {
    currentSpeed = carContr->carspeed;
    // A velocity of length 25 adds 0.5 to minPitch.
    pitchFromCar = math::Length(body_->velocity()) / 50.0f;
    if (minSpeed > currentSpeed) carAudio->pitch = minPitch;
    if (minSpeed < currentSpeed && currentSpeed < maxSpeed) carAudio->pitch = minPitch + pitchFromCar;
    if (currentSpeed > maxSpeed) carAudio->pitch = maxPitch;
}

template class EngineSoundOf<TevosCarController>;
template class EngineSoundOf<P2_TevosCarController>;

CARCOMBAT_COMPONENT(EngineSound);
CARCOMBAT_COMPONENT(P2_EngineSound);
