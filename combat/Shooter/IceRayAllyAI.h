#pragma once
// An ally car's ice ray: fires on its AllyAI's target in sight, and freezes "Enemy".
#include "combat/Shooter/AIIceRay.h"

class IceRayAllyAI : public AIIceRay {
public:
    static void Reflect(platform::Fields<IceRayAllyAI>& f) { ReflectRay(f); }

protected:
    DriverSide Side() const override { return DriverSide::Ally; }
    const std::vector<const char*>& Hostile() const override;
};
