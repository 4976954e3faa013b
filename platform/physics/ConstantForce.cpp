/*
 * Enrols the component with its world's physics system while it is enabled; without a world both
 * callbacks do nothing.
 */
#include "platform/physics/ConstantForce.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/physics/PhysicsSystem.h"

namespace platform {

CARCOMBAT_COMPONENT(ConstantForce);

void ConstantForce::OnEnable() {
    if (World* world = gameObject().world()) world->GetOrAddSystem<PhysicsSystem>().Register(*this);
}

void ConstantForce::OnDisable() {
    if (World* world = gameObject().world()) {
        // Looks the system up without adding it, so disabling never creates one.
        if (auto* system = world->GetSystem<PhysicsSystem>()) system->Unregister(*this);
    }
}

}  // namespace platform
