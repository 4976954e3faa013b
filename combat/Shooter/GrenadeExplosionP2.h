#pragma once
// Player two's grenade: 1 s fuse, radius 10, "Enemy" takes 33 credited to the car tagged
// "Player2"; the effect and sound of the GrenadeShooterP2 on "PlayerIgnore2" when it is there at
// the start.
#include "combat/Shooter/GrenadeShooterP2.h"
#include "combat/Shooter/PlayerBlast.h"

class GrenadeExplosionP2 : public PlayerGrenadeBlast<PlayerTwoItemSide, GrenadeShooterP2> {
public:
    static void Reflect(platform::Fields<GrenadeExplosionP2>& f) { ReflectGrenade(f); }

protected:
    const BlastRules& Rules() const override { return blasts::PlayerTwoGrenade(); }
};
