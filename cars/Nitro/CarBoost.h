#pragma once
// A boost pad: player one's body collider ("PlayerIgnore") entering its trigger multiplies that
// car's motor torque by `multiplier` for `duration` seconds; the pad hides and switches its
// collider off at once and is destroyed when the boost ends. Player two's car and the computer
// cars pass over it untouched.
//
// Pads entered while an earlier boost still runs multiply again, and each pad later divides by its
// own multiplier, so overlapping boosts compound and unwind in steps. A car has one solid body
// collider, so one entry starts one boost.
#include "cars/Driving/TevosCarController.h"
#include "platform/core/Component.h"
#include "platform/physics/Collider.h"

class CarBoost : public platform::Component {
public:
    /// The code's default is for a pad that sets its own (the pad template does).
    float multiplier = 1000.0f;
    /// Seconds of scaled game time.
    float duration = 4.0f;

    void OnTriggerEnter(platform::Collider& other) override;
    platform::Routine Boost(platform::Ref<TevosCarController> car);

    static void Reflect(platform::Fields<CarBoost>& f) {
        f.field("multiplier", &CarBoost::multiplier).field("duration", &CarBoost::duration);
    }
};
