#pragma once
// Player one's giant bomb: 4 s fuse, radius 10, "Enemy" takes 49 credited to the car tagged
// "Player"; its own effect, the GiantBombShooter's sound played on the body captured at start.
#include "combat/Shooter/GiantBombShooter.h"
#include "combat/Shooter/PlayerBlast.h"

class GiantBombExplosion : public PlayerBombBlast<PlayerOneItemSide, GiantBombShooter> {
public:
    /// The thrower's body collider, captured at start; the explosion sound plays on it.
    platform::Ref<platform::GameObject> playerIgnore;

    static void Reflect(platform::Fields<GiantBombExplosion>& f) {
        using C = GiantBombExplosion;
        f.field("explosionEffect", &C::explosionEffect)
            .field("playerIgnore", &C::playerIgnore)
            .field("radius", &C::radius)
            .field("audio2", &C::audio2);
    }

protected:
    const BlastRules& Rules() const override { return blasts::PlayerOneBomb(); }
    platform::Ref<platform::GameObject>& Thrower() override { return playerIgnore; }
};
