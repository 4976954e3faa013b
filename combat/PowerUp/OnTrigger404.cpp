/*
 * Maps each kind of taker to its own 404 item type. The players go through HandToPlayer and the
 * computer cars through HandToComputer, with no template or charge count passed, unlike the
 * dropped items' pick-ups.
 */
#include "combat/PowerUp/OnTrigger404.h"

#include "combat/PowerUp/PowerUP404.h"
#include "combat/PowerUp/PowerUP404AllyAI.h"
#include "combat/PowerUp/PowerUP404EnemyAI.h"
#include "combat/PowerUp/PowerUP404P2.h"

void OnTrigger404::GrantPlayerOne(platform::GameObject& body) {
    HandToPlayer<PowerUP404>(body);
}
void OnTrigger404::GrantPlayerTwo(platform::GameObject& body) {
    HandToPlayer<PowerUP404P2>(body);
}
void OnTrigger404::GrantAlly(platform::GameObject& carCollider) {
    HandToComputer<PowerUP404AllyAI>(carCollider);
}
void OnTrigger404::GrantEnemy(platform::GameObject& carCollider) {
    HandToComputer<PowerUP404EnemyAI>(carCollider);
}

CARCOMBAT_COMPONENT(OnTrigger404);
