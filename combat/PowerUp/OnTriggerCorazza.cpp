/*
 * Maps each player to the matching armour item type; the computer-car grants are empty bodies in
 * the header.
 */
#include "combat/PowerUp/OnTriggerCorazza.h"

#include "combat/PowerUp/CorazzaPowerUP.h"
#include "combat/PowerUp/CorazzaPowerUPP2.h"

void OnTriggerCorazza::GrantPlayerOne(platform::GameObject& body) {
    HandToPlayer<CorazzaPowerUP>(body);
}
void OnTriggerCorazza::GrantPlayerTwo(platform::GameObject& body) {
    HandToPlayer<CorazzaPowerUPP2>(body);
}

CARCOMBAT_COMPONENT(OnTriggerCorazza);
