#pragma once
// Player one's rocket launcher: "Fire1" of InputManager, the "_UI" HUD, the aim point of the car
// tagged "Player"; spent on the body tagged "PlayerIgnore".
#include "combat/Shooter/PlayerRocketLauncher.h"

class RocketShooter : public PlayerRocketLauncher<PlayerOneItemSide> {
public:
    static void Reflect(platform::Fields<RocketShooter>& f) { ReflectLauncher(f); }
};
