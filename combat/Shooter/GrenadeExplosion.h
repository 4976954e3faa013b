#pragma once
// Player one's grenade: 1 s fuse, radius 10, "Enemy" takes 33 credited to the car tagged "Player";
// the effect and sound of the GrenadeShooter on "PlayerIgnore" when it is there at the start.
#include "combat/Shooter/GrenadeShooter.h"
#include "combat/Shooter/PlayerBlast.h"

class GrenadeExplosion : public PlayerGrenadeBlast<PlayerOneItemSide, GrenadeShooter> {
public:
    static void Reflect(platform::Fields<GrenadeExplosion>& f) { ReflectGrenade(f); }

protected:
    const BlastRules& Rules() const override { return blasts::PlayerOneGrenade(); }
};
