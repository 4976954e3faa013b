/*
 * Spawns sparks at the contact points of a new collision unless the tag of the object hit rules
 * them out.
 */
#include "cars/Lights/Effects.h"

#include "common/Names.h"
#include "platform/core/Math.h"
#include "platform/physics/Collider.h"

using namespace platform;

void Effects::OnCollisionEnter(const Collision& collision) {
    const GameObject& other = collision.collider->gameObject();
    if (other.CompareTag(names::kDynamic) || other.CompareTag(names::kTerreno) ||
        other.CompareTag(names::kWaypoint))
        return;
    const Vector3 euler = transform().eulerAngles();
    // Adding 180 to the yaw turns a heading of 90 into 270, the opposite direction.
    const Quaternion facing = math::Euler({euler.x, euler.y + 180.0f, euler.z});
    for (const ContactPoint& contact : collision.contacts) Instantiate(sparks, contact.point, facing);
}

CARCOMBAT_COMPONENT(Effects);
