/*
 * Adds the second player to TeamDeathMatch by filling in its second-player hooks. Each hook passes
 * player two's car, flags and labels to the same templates and helpers the base offers for a side.
 */
#include "match/MP_RaceManager_DeathMatch.h"

#include "common/Names.h"

using namespace platform;

CARCOMBAT_COMPONENT(MP_RaceManager_DeathMatch);

void MP_RaceManager_DeathMatch::ReadySecondPlayer() {
    player2 = GameObject::FindWithTag(names::kPlayer2);
    // Without a tagged car player2 stays empty, and nothing is readied.
    if (GameObject* car = player2.Get())
        match::ReadyPlayerCar<match::PlayerTwo>(*car, playerSpawnP2.Get(), *this);
}

void MP_RaceManager_DeathMatch::BindSecondHud() {
    GameObject* hud = GameObject::Find(names::kUIP2);
    // A missing second HUD is passed over silently; both counters then keep their previous
    // references.
    if (hud == nullptr) return;
    const match::HudBinder ui(*hud, *this);
    killCounterP2 = ui.Label("EnemyCountBackground/enemyCount");
    deadCounterP2 = ui.Label("Mask/RoundCounter");
}

void MP_RaceManager_DeathMatch::SecondPlayerStep() {
    PlayerStep<match::PlayerTwo>(player2, isPlayer2Alive, killCounterP2, deadCounterP2, false);
}

void MP_RaceManager_DeathMatch::CheckSecondPlayer() {
    CheckPlayer<match::PlayerTwo>(player2, player2Out_);
}

void MP_RaceManager_DeathMatch::SecondPlayerUpsideDown() {
    SwitchOffIfUpsideDown(player2);
}

void MP_RaceManager_DeathMatch::RemoveSecondPlayer() {
    if (GameObject* car = player2.Get()) Destroy(car);
}
