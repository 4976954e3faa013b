#pragma once
// A roaming tornado: from where it was placed it wanders for ever to random points within
// movementRadius on x and on z, one leg after another, moved by the engine's tweening. A leg
// lasts the target's distance from the start point (not from where the tornado stands) over
// movementSpeed, and the next begins 0.1 s after it ends. It does nothing to cars.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/fx/Easing.h"

class TornadoScript : public platform::Component {
public:
    platform::Ease movementEaseType = platform::Ease::EaseInOutSine;
    /// Metres on x and on z around the start point.
    float movementRadius = 30.0f;
    /// Metres per second of offset from the start point.
    float movementSpeed = 0.5f;

    void Start() override;
    /// One leg: a new target, the move there, the pause, and the next leg.
    platform::Routine Movement();

    static constexpr float kPauseBetweenLegs = 0.1f;

    static void Reflect(platform::Fields<TornadoScript>& f) {
        f.field("movementEaseType", &TornadoScript::movementEaseType)
            .field("movementRadius", &TornadoScript::movementRadius)
            .field("movementSpeed", &TornadoScript::movementSpeed)
            .property("originalPosition", [](const TornadoScript& t) { return t.originalPosition; })
            .method("Movement", &TornadoScript::Movement);
    }

private:
    platform::Vector3 originalPosition{0.0f};
};
