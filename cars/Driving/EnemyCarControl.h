#pragma once
// The vehicle model of every computer car. It reads no input of its own: its driver writes
// forward, turn, handbrake and topSpeed, and reads carspeed (the previous step's) back. Unlike
// the player cars it steers by maxSteerAngle at any speed, gives the full motor torque while
// steering, keeps its rear grip at 1.5 without the handbrake and leaves its centre of mass where
// the template put it.
#include "cars/Driving/CarVehicle.h"

class EnemyCarControl : public CarVehicle {
public:
    void Start() override;
    void FixedUpdate() override;
    void Update() override { UpdateWheelPoses(); }

    /// Rear sideways stiffness without the handbrake.
    static constexpr float kFreeRearStiffness = 1.5f;

    static void Reflect(platform::Fields<EnemyCarControl>& f) {
        using C = EnemyCarControl;
        ReflectCarVehicleWheels(f);
        ReflectCarVehicleTuning(f);
        f.field("com", &C::com)
            .field("forward", &C::forward)
            .field("turn", &C::turn)
            .field("handbrake", &C::handbrake)
            .field("drift", &C::drift)
            .field("wheelSpeed", &C::wheelSpeed)
            .field("carspeed", &C::carspeed)
            .field("rb", &C::rb)
            .field("Rev", &C::Rev);
    }
};
