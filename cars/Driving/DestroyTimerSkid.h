#pragma once
// The skid effects' self-removing timer; the same rule as DestroyTimer under its own name, so a
// template can say which kind of effect it is.
#include "cars/Driving/DestroyTimer.h"

class DestroyTimerSkid : public DestroyAfterDelay {
public:
    static void Reflect(platform::Fields<DestroyTimerSkid>& f) {
        f.field("destroyTime", &DestroyTimerSkid::destroyTime);
    }
};
