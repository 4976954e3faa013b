#pragma once
// An enemy car's ice ray: fires on its EnemyAI's target in sight, and freezes "Ally" and both
// players' bodies ("PlayerIgnore", "PlayerIgnore2").
#include "combat/Shooter/AIIceRay.h"

class IceRayEnemyAI : public AIIceRay {
public:
    static void Reflect(platform::Fields<IceRayEnemyAI>& f) { ReflectRay(f); }

protected:
    DriverSide Side() const override { return DriverSide::Enemy; }
    const std::vector<const char*>& Hostile() const override;
};
