#pragma once
// What both players' cars add to the shared vehicle model: an input table on the match object,
// the centre-of-mass marker that the steering tilts, and the nitro push. The two player
// controllers are this one class over their own table; they differ only in where their inputs
// come from and in player one's control schemes.
#include <cmath>

#include "cars/Driving/CarVehicle.h"
#include "common/Names.h"
#include "platform/core/GameObject.h"
#include "platform/physics/ConstantForce.h"

template <class Table>
class PlayerCar : public CarVehicle {
public:
    /// The player's axis table, taken at start from the object named "RaceManager".
    platform::Ref<Table> input;
    /// Child marking the centre of mass.
    platform::Ref<platform::GameObject> CenterOfMass;
    /// The item input of the step; weapons read the table themselves.
    float fire = 0.0f;
    /// Nitro available; the nitro gauge writes it.
    bool isNitroOn = true;

    void Update() override { UpdateWheelPoses(); }

    /// Nitro push along the car's own forward axis while "Fire3" is held.
    static constexpr float kNitroForce = 5000.0f;

protected:
    /// The start steps both players share: the body and its centre of mass, the table, the
    /// centre-of-mass marker and the wheels.
    void StartPlayerCar() {
        rb = GetComponent<platform::Rigidbody>();
        rb->centerOfMass = com;
        platform::GameObject* match = platform::GameObject::Find(names::kRaceManager);
        if (match == nullptr)
            throw platform::MissingReferenceError(Describe() + ": no \"RaceManager\" in the scene");
        input = match->GetComponent<Table>();
        if (!input)
            throw platform::MissingReferenceError(Describe() + ": \"RaceManager\" has no input table");
    }
    void TakeCentreOfMassAndWheels() {
        com = CenterOfMass->transform().localPosition();
        TakeWheels();
    }

    /// The steps after the inputs, the same for both players: steer (a fixed 50 degrees above
    /// 50 km/h, decided on the previous step's speed), speeds, motor with a cut while steering,
    /// brakes, the centre of mass shifted with the steering, the nitro push, the skid check.
    void DriveStep() {
        Steer(carspeed > kFastSteerSpeed ? kFastSteerAngle * turn : maxSteerAngle * turn);
        MeasureSpeed();
        Drive(maxTorque * forward * (1.0f - 0.2f * std::fabs(turn)));
        Brake(1.0f);
        rb->centerOfMass = platform::Vector3(com.x, com.y + 0.1f * turn, com.z);
        PushNitro();
        CheckForWheelSpin();
    }

    void PushNitro() {
        auto* push = GetComponent<platform::ConstantForce>();
        if (push == nullptr)
            throw platform::MissingReferenceError(Describe() + ": the car has no ConstantForce");
        if (input->GetAxis(names::kFire3) != 0.0f && isNitroOn) {
            push->relativeForce = platform::Vector3(0.0f, 0.0f, kNitroForce);
            push->SetEnabled(true);
        } else {
            push->relativeForce = platform::Vector3(0.0f);
            push->SetEnabled(false);
        }
    }
};

/// Either player's game-pad pause: the pause manager of player one's HUD ("_UI"/"PausePanelScript"),
/// then its resume button selected for game-pad navigation. The manager is called by name, as the
/// HUD's pause button calls it.
void CallGamePause();
