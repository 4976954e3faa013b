#pragma once
// Player one's camera manager: follow, rear and front views and the right-stick orbit, from the
// first pad's "Axis 4", "Axis 5", "L" and "R".
#include "cars/Camera/PlayerCameraManager.h"
#include "common/Names.h"

class CameraManager : public PlayerCameraManager {
public:
    CameraManager()
        : PlayerCameraManager({names::kCameraRear, names::kCameraFront, names::kMainCamera,
                               names::kCameraPivot, "", false}) {}

    static void Reflect(platform::Fields<CameraManager>& f) { ReflectManager(f); }
};
