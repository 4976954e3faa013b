#pragma once
// Player two's camera manager: the same views from the second pad's " j2" axes, over player two's
// cameras; its front view takes the lower half of the split screen.
#include "cars/Camera/PlayerCameraManager.h"
#include "common/Names.h"

class CameraManagerP2 : public PlayerCameraManager {
public:
    CameraManagerP2()
        : PlayerCameraManager({names::kRearCameraP2, names::kFrontCameraP2, names::kMainCameraP2,
                               names::kCameraPivotP2, names::kPlayerTwoSuffix, true}) {}

    static void Reflect(platform::Fields<CameraManagerP2>& f) { ReflectManager(f); }
};
