#include "cars/Driving/P2_TevosCarController.h"

#include "common/Names.h"

using namespace platform;

void P2_TevosCarController::Start() {
    StartPlayerCar();
    TakeCentreOfMassAndWheels();
}

void P2_TevosCarController::FixedUpdate() {
    // The table is sampled first, so this step reads the pad as it is now.
    if (input->isActiveAndEnabled()) input->Sample();
    if (input->GetAxis(names::kPause) > 0.0f) CallGamePause();
    forward = input->GetAxis(names::kVertical);
    turn = input->GetAxis(names::kHorizontal);
    fire = input->GetAxis(names::kFire1);
    handbrake = input->GetAxis(names::kJump);
    DriveStep();
}

CARCOMBAT_COMPONENT(P2_TevosCarController);
