/*
 * Picks the star item's class by the kind of car that took the pick-up and leaves the rest of the
 * grant to the inherited helpers.
 */
#include "combat/PowerUp/OnTriggerStella.h"

#include "combat/PowerUp/StellaPowerUP.h"
#include "combat/PowerUp/StellaPowerUPAlly.h"
#include "combat/PowerUp/StellaPowerUPP2.h"

void OnTriggerStella::GrantPlayerOne(platform::GameObject& body) {
    HandToPlayer<StellaPowerUP>(body);
}
void OnTriggerStella::GrantPlayerTwo(platform::GameObject& body) {
    HandToPlayer<StellaPowerUPP2>(body);
}
void OnTriggerStella::GrantAlly(platform::GameObject& carCollider) {
    HandToComputer<StellaPowerUPAlly>(carCollider);
}
void OnTriggerStella::GrantEnemy(platform::GameObject& carCollider) {
    // Both computer sides share one item class, so a change to it reaches red and blue cars alike.
    HandToComputer<StellaPowerUPAlly>(carCollider);
}

CARCOMBAT_COMPONENT(OnTriggerStella);
