#pragma once
// Player two's giant bomb: "Fire1" of P2_InputManager, the "_UI_P2" HUD, "MirinoRear" of the car
// tagged "Player2"; spent on the body tagged "PlayerIgnore2".
#include "combat/Shooter/PlayerThrower.h"

class GiantBombShooterP2 : public BombLauncher<PlayerTwoItemSide> {
public:
    static void Reflect(platform::Fields<GiantBombShooterP2>& f) { ReflectThrower(f); }
};
