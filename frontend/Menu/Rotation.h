#pragma once
// Turns its own object, a turntable modelled with z up and resting at (-90°, 0°, 0°): by the
// pointer's horizontal movement while the pointer pressed on the object stays held (per frame),
// and by the right stick "Axis 4" once per physics step. zAx is the accumulated turn in degrees;
// after each change the object's rotation is set to (-90°, 0°, zAx°), a turn about the world's
// up axis. The menu scene puts it on the turntable "Piattaforma", which the showroom car stands on.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Rotation : public platform::Component {
public:
    float rotSpeed = 0.1f;
    float zAx = 0.0f;
    platform::Ref<platform::GameObject> player;

    void OnMouseDrag() override;
    void FixedUpdate() override;

    static void Reflect(platform::Fields<Rotation>& f) {
        f.field("rotSpeed", &Rotation::rotSpeed)
            .field("zAx", &Rotation::zAx)
            .field("player", &Rotation::player);
    }

private:
    void Apply();
};
