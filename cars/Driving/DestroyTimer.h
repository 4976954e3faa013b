#pragma once
// Objects that remove themselves: sound objects, sparks and other short effects carry one of these
// with the time they should live. DestroyTimerSkid is the skid-effect twin with the same rule.
#include "platform/core/Component.h"

/// Destroys its own object destroyTime seconds of game time after it starts.
class DestroyAfterDelay : public platform::Component {
public:
    float destroyTime = 1.5f;

    void Start() override;
};

class DestroyTimer : public DestroyAfterDelay {
public:
    static void Reflect(platform::Fields<DestroyTimer>& f) {
        f.field("destroyTime", &DestroyTimer::destroyTime);
    }
};
