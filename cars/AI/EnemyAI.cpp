/*
 * Gives the shared combat driver the red side's parts: its tags, its player cars and its chase.
 * TakePlayers fills the two references that AppendPlayers and Chase later read.
 */
#include "cars/AI/EnemyAI.h"

#include "cars/AI/AllyAI.h"
#include "cars/Driving/P2_TevosCarController.h"
#include "cars/Driving/TevosCarController.h"
#include "common/Names.h"

using namespace platform;

EnemyAI::EnemyAI()
    : CombatDriver(Side{names::kAlly, {names::kPlayerIgnore, names::kPlayerIgnore2, names::kAlly}}) {}

void EnemyAI::TakePlayers() {
    player = GameObject::FindWithTag(names::kPlayer);
    player2 = GameObject::FindWithTag(names::kPlayer2);
}

void EnemyAI::AppendPlayers() {
    if (player) listaNemici.push_back(player);
    if (player2) listaNemici.push_back(player2);
}

// The components on the target decide the case, tested in this order; a target with none of the
// three leaves the inputs as they were.
void EnemyAI::Chase() {
    if (!nemico) return;
    if (nemico->GetComponent<TevosCarController>() != nullptr) {
        moveCar();
    } else if (nemico->GetComponent<P2_TevosCarController>() != nullptr) {
        moveCar2();
    } else if (nemico->GetComponent<AllyAI>() != nullptr) {
        moveCar3();
    }
}

void EnemyAI::moveCar() {
    DriveToward(player);
}
void EnemyAI::moveCar2() {
    DriveToward(player2);
}
void EnemyAI::moveCar3() {
    DriveToward(nemico);
}

CARCOMBAT_COMPONENT(EnemyAI);
