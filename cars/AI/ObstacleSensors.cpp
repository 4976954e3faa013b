#include "cars/AI/ObstacleSensors.h"

using namespace platform;

namespace obstacles {

Routine Reverse(Ref<EnemyCarControl> car, float turn, float revSteer, bool lat, float revTime,
                bool& reversing) {
    car->forward = -1.0f;
    if (revSteer != 0.0f) {
        car->turn = revSteer;
    } else if (!lat) {
        car->turn = turn != 0.0f ? -turn : 1.0f;
    }
    // Both side rays hit: the steering stays as it was.
    co_await Seconds(revTime);
    reversing = false;
}

}  // namespace obstacles
