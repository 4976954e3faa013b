/*
 * Drives its car straight at a target drawn from the kEnemy cars, through the CombatDriver base's
 * FixedUpdate loop.
 */
#include "cars/AI/AllyAI.h"

#include "common/Names.h"

using namespace platform;

AllyAI::AllyAI() : CombatDriver(Side{names::kEnemy, {names::kEnemy}}) {
    collSensorLength = 3;
    sensorAngle = 30;
}

void AllyAI::StartUpExtras() {
    nemico = nullptr;
    StopSpin();
}

void AllyAI::moveCar() {
    DriveToward(nemico);
}

CARCOMBAT_COMPONENT(AllyAI);
