/*
 * Grants the ice ray through two templates, one for the players' ray classes and one for the
 * computer cars', since the classes of each pair share the field names being filled. The base
 * trigger has already filled the slot when a grant runs.
 */
#include "combat/PUManager/OnTriggerIceRay.h"

#include "combat/Shooter/IceRay.h"
#include "combat/Shooter/IceRayAllyAI.h"
#include "combat/Shooter/IceRayEnemyAI.h"
#include "combat/Shooter/IceRayP2.h"

using namespace platform;

template <class Ray>
void OnTriggerIceRay::HandToPlayer(GameObject& body) {
    Ray& ray = AddItem<Ray>(body);
    ray.Line = line;
    ray.Ice = Ice;
    ray.audioGet = audioGet;
    ray.audioShot = audioShot;
}

template <class Ray>
void OnTriggerIceRay::HandToComputer(GameObject& carCollider) {
    Ray& ray = AddItem<Ray>(carCollider);
    ray.Line = line;
    ray.Ice = Ice;
    // Enemies use allyAI too: the shared item code finds both the slot and the driver from it.
    ray.allyAI = &carCollider;
    ray.cam = AimPointOf(carCollider);
}

void OnTriggerIceRay::GrantPlayerOne(GameObject& body) {
    HandToPlayer<IceRay>(body);
}
void OnTriggerIceRay::GrantPlayerTwo(GameObject& body) {
    HandToPlayer<IceRayP2>(body);
}
void OnTriggerIceRay::GrantAlly(GameObject& carCollider) {
    HandToComputer<IceRayAllyAI>(carCollider);
}
void OnTriggerIceRay::GrantEnemy(GameObject& carCollider) {
    HandToComputer<IceRayEnemyAI>(carCollider);
}

CARCOMBAT_COMPONENT(OnTriggerIceRay);
