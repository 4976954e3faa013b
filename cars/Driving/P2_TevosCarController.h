#pragma once
// Player two's car in the split-screen modes: the same car as player one's, always driven from
// player two's table (the second game pad), whose pause input pauses the match through player
// one's HUD.
#include "cars/Driving/PlayerCar.h"
#include "cars/Input/P2_InputManager.h"

class P2_TevosCarController : public PlayerCar<P2_InputManager> {
public:
    void Start() override;
    void FixedUpdate() override;

    static void Reflect(platform::Fields<P2_TevosCarController>& f) {
        using C = P2_TevosCarController;
        ReflectCarVehicleWheels(f);
        f.field("input", &C::input);
        ReflectCarVehicleTuning(f);
        f.field("com", &C::com)
            .field("CenterOfMass", &C::CenterOfMass)
            .field("forward", &C::forward)
            .field("turn", &C::turn)
            .field("handbrake", &C::handbrake)
            .field("fire", &C::fire)
            .field("drift", &C::drift)
            .field("wheelSpeed", &C::wheelSpeed)
            .field("carspeed", &C::carspeed)
            .field("rb", &C::rb)
            .field("Rev", &C::Rev)
            .field("isNitroOn", &C::isNitroOn);
    }
};
