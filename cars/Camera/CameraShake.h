#pragma once
// A jitter of the object's local position for a while, then back to where it was. The offsets
// replace x and y (they are not added), and z keeps its value, so the shake stays in the view plane.
#include "platform/core/Component.h"

class CameraShake : public platform::Component {
public:
    /// The routine for the caller to start on this component: jitter for duration seconds of game
    /// time by up to magnitude, then restore the local position.
    platform::Routine Shake(float duration, float magnitude);

    static void Reflect(platform::Fields<CameraShake>&) {}
};
