#pragma once
// The engine loop's pitch from the car's speed: the low pitch below `minSpeed`, rising with the
// body's speed up to the top speed, the high pitch above it. At exactly either bound the pitch
// stays where it was. The EMP switches the component off, which leaves the pitch as it stands.
#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/physics/Rigidbody.h"

template <class Controller>
class EngineSoundOf : public platform::Component {
public:
    float minSpeed = 0.0f;
    /// Taken from the controller's topSpeed at start.
    float maxSpeed = 0.0f;
    float currentSpeed = 0.0f;
    float minPitch = 0.0f;
    float maxPitch = 0.0f;
    float pitchFromCar = 0.0f;
    platform::Ref<platform::AudioSource> carAudio;
    platform::Ref<Controller> carContr;

    void Start() override;
    void Update() override;

private:
    // The car's own body, beside this component on the root: the controller takes its body only
    // when it starts, which the showroom car's never does.
    platform::Ref<platform::Rigidbody> body_;

public:
    template <class Self>
    static void ReflectFields(platform::Fields<Self>& f) {
        f.field("minSpeed", &Self::minSpeed)
            .field("maxSpeed", &Self::maxSpeed)
            .field("currentSpeed", &Self::currentSpeed)
            .field("minPitch", &Self::minPitch)
            .field("maxPitch", &Self::maxPitch)
            .field("pitchFromCar", &Self::pitchFromCar)
            .field("carAudio", &Self::carAudio)
            .field("carContr", &Self::carContr);
    }
};

class EngineSound : public EngineSoundOf<TevosCarController> {
public:
    static void Reflect(platform::Fields<EngineSound>& f) { ReflectFields(f); }
};

class P2_EngineSound : public EngineSoundOf<P2_TevosCarController> {
public:
    static void Reflect(platform::Fields<P2_EngineSound>& f) { ReflectFields(f); }
};
