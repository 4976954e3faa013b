/*
 * Fills in the blue side's driver: its tags, sensor reach and angle, and target-only chase.
 */
#include "cars/AllyAI.h"

using namespace platform;

AllyAI::AllyAI() : CombatDriver(Side{"Enemy", {"Enemy"}}) {
    collSensorLength = 3;
    sensorAngle = 30;
}

void AllyAI::StartUpExtras() {
    nemico = nullptr;
    StopSpin();
}

void AllyAI::moveCar() { DriveToward(nemico); }

CARCOMBAT_COMPONENT(AllyAI);
