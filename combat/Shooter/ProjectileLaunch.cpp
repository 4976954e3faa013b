/*
 * Creates a projectile at the aim point, pushes it and, if it has a life, schedules its removal.
 */
#include "combat/Shooter/ProjectileLaunch.h"

#include "platform/core/Log.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace shots {

GameObject* Launch(const TemplateRef& projectile, const Transform* aim, float force, float life,
                   const std::string& who, Facing facing) {
    // The prototype is tested only after the reference itself, which it is reached through.
    if (!projectile || !projectile->prototype || aim == nullptr) {
        LogOnce(LogLevel::Warning, "launch-" + who,
                who + ": a shot without " + (aim == nullptr ? "an aim point" : "a projectile template") +
                    " launches nothing");
        return nullptr;
    }
    GameObject& shot =
        Instantiate(projectile, aim->position(), facing == Facing::AsAim ? aim->rotation() : math::kIdentity);
    // The speed gained is force / mass: an impulse of 100 on mass 2 adds 20.
    if (auto* body = shot.GetComponent<Rigidbody>())
        body->AddForce(aim->forward() * force, ForceMode::Impulse);
    // kNoLife is 0, so a throw gets no timed removal.
    if (life > 0.0f) Destroy(shot, life);
    return &shot;
}

}  // namespace shots
