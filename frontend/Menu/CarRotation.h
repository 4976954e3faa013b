#pragma once
// Added to every showroom car: while the pointer that was pressed on the car's collider stays
// held, the turntable "Piattaforma" turns about the world's up axis by the pointer's horizontal
// movement in that frame ("Mouse X") times rotSpeed, per frame and not scaled by frame time.
#include "platform/core/Component.h"

class CarRotation : public platform::Component {
public:
    float rotSpeed = 0.1f;

    void OnMouseDrag() override;

    static void Reflect(platform::Fields<CarRotation>& f) { f.field("rotSpeed", &CarRotation::rotSpeed); }
};
