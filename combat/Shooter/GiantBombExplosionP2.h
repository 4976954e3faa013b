#pragma once
// Player two's giant bomb: 4 s fuse, radius 10, "Enemy" takes 49 credited to the car tagged
// "Player2"; its own effect, the GiantBombShooterP2's sound played on the body captured at start.
#include "combat/Shooter/GiantBombShooterP2.h"
#include "combat/Shooter/PlayerBlast.h"

class GiantBombExplosionP2 : public PlayerBombBlast<PlayerTwoItemSide, GiantBombShooterP2> {
public:
    /// The thrower's body collider, captured at start; the explosion sound plays on it.
    platform::Ref<platform::GameObject> playerIgnoreP2;

    static void Reflect(platform::Fields<GiantBombExplosionP2>& f) {
        using C = GiantBombExplosionP2;
        f.field("explosionEffect", &C::explosionEffect)
            .field("playerIgnoreP2", &C::playerIgnoreP2)
            .field("radius", &C::radius)
            .field("audio2", &C::audio2);
    }

protected:
    const BlastRules& Rules() const override { return blasts::PlayerTwoBomb(); }
    platform::Ref<platform::GameObject>& Thrower() override { return playerIgnoreP2; }
};
