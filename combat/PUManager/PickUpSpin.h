#pragma once
// Turns a pick-up's icon box about the world's up axis, so pick-ups read as such from afar. It
// turns in game time: a pause holds it.
#include "platform/core/Component.h"

class PickUpSpin : public platform::Component {
public:
    /// Degrees per second of game time.
    float degreesPerSecond = 90.0f;

    void Update() override;

    static void Reflect(platform::Fields<PickUpSpin>& f) {
        f.field("degreesPerSecond", &PickUpSpin::degreesPerSecond);
    }
};
