#pragma once
// Turns an object (a billboard, a spectator prop) toward the player's car, player one's when it is
// present, otherwise player two's, every period seconds; turning at a period rather than every
// frame keeps the motion stepped on purpose.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class LookAtCamera : public platform::Component {
public:
    float nextActionTime = 0.1f;
    float period = 0.1f;
    platform::Ref<platform::GameObject> car;

    void Start() override;
    void Update() override;

    static void Reflect(platform::Fields<LookAtCamera>& f) {
        f.field("nextActionTime", &LookAtCamera::nextActionTime)
            .field("period", &LookAtCamera::period)
            .field("car", &LookAtCamera::car);
    }
};
