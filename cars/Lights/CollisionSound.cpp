/*
 * Picks an impact sound from the tag of the collider's own object and spawns it under that
 * object's transform; a tag in none of the three groups makes no sound.
 */
#include "cars/Lights/CollisionSound.h"

#include "common/Names.h"
#include "platform/physics/Collider.h"

using namespace platform;

void CollisionSound::OnCollisionEnter(const Collision& collision) {
    GameObject& other = collision.collider->gameObject();
    Transform* where = &other.transform();
    if (other.CompareTag(names::kTree) || other.CompareTag(names::kWoodFence)) Instantiate(wood1, where);
    if (other.CompareTag(names::kNotWalkable) || other.CompareTag(names::kDefaultTag))
        Instantiate(concrete1, where);
    if (other.CompareTag(names::kEnemy) || other.CompareTag(names::kPlayerIgnore2) ||
        other.CompareTag(names::kAlly))
        Instantiate(vehicleCrash1, where);
}

CARCOMBAT_COMPONENT(CollisionSound);
