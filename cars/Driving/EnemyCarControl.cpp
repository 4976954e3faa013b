/*
 * Runs the shared vehicle steps once per physics step, measuring speeds before the motor and
 * brakes that test them.
 */
#include "cars/Driving/EnemyCarControl.h"

using namespace platform;

void EnemyCarControl::Start() {
    rb = GetComponent<Rigidbody>();
    rb->centerOfMass = com;
    TakeWheels();
}

void EnemyCarControl::FixedUpdate() {
    Steer(maxSteerAngle * turn);
    MeasureSpeed();
    Drive(maxTorque * forward);
    Brake(kFreeRearStiffness);
    CheckForWheelSpin();
}

CARCOMBAT_COMPONENT(EnemyCarControl);
