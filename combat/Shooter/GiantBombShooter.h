#pragma once
// Player one's giant bomb: "Fire1" of InputManager, the "_UI" HUD, "MirinoRear" of the car tagged
// "Player"; spent on the body tagged "PlayerIgnore".
#include "combat/Shooter/PlayerThrower.h"

class GiantBombShooter : public BombLauncher<PlayerOneItemSide> {
public:
    static void Reflect(platform::Fields<GiantBombShooter>& f) { ReflectThrower(f); }
};
