/*
 * Holds the car's health by reading it in Capture and writing it back in EffectStep, both through
 * one cached lookup.
 */
#include "combat/PowerUp/StellaPowerUPAlly.h"

#include "cars/AI/AllyAI.h"
#include "cars/AI/EnemyAI.h"
#include "cars/EnemyScript/AllyHealth.h"
#include "cars/EnemyScript/EnemyHealth.h"
#include "common/Names.h"

using namespace platform;

const char* StellaPowerUPAlly::PickUpTag() const {
    return names::kPowerUpStella;
}

ComputerCarHealth* StellaPowerUPAlly::CarHealth() {
    // Only a found component is kept; a failed lookup leaves the ref empty and is repeated at the
    // next call.
    if (!health_) {
        GameObject* holder = allyAI.Get();
        GameObject* root = holder != nullptr ? &holder->root() : nullptr;
        if (root != nullptr && root->GetComponent<AllyAI>() != nullptr) {
            health_ = root->GetComponent<AllyHealth>();
        } else if (root != nullptr && root->GetComponent<EnemyAI>() != nullptr) {
            health_ = root->GetComponent<EnemyHealth>();
        }
    }
    return health_.Get();
}

void StellaPowerUPAlly::Capture() {
    if (ComputerCarHealth* health = CarHealth()) s = health->currentHealth;
}

void StellaPowerUPAlly::EffectStep() {
    // With 80 at the use, a hit down to 47 is back at 80 after the next step.
    if (ComputerCarHealth* health = CarHealth()) health->currentHealth = s;
}

CARCOMBAT_COMPONENT(StellaPowerUPAlly);
