#pragma once
// The older two-player hub: the same two-player choices without modes, ranking entries or a car
// entry for player one.
//
// - At its start it resets both choices, builds player two's car by switching both two-player
//   screens on and off (the car screen's car becomes `P2car`, hidden) and takes the level list's
//   first scene.
// - Back (B or its button) returns to the one-player hub; with B that hub's latch is set too, so
//   the same press does not leave it as well.
// - The launch loads the survival scene of the confirmed level at once, the hub switched off
//   first, and hands the load to the loading panel's `op`, so no progress is shown.
#include <memory>

#include "frontend/Menu/TwoPlayerHub.h"

namespace platform {
class AsyncOperation;
}

class SelMulMen : public TwoPlayerHub {
public:
    void Start() override;
    void Update() override;

    void Back();
    void MultiGarage();
    void MultiArena();
    void MultiStartButton();

    static void Reflect(platform::Fields<SelMulMen>& f);

private:
    std::shared_ptr<platform::AsyncOperation> load_;
};
