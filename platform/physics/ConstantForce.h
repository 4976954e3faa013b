#pragma once
// A force and a torque applied to the rigid body on the same object in every physics step.
//
// Design decisions:
// - Applied only while the component is enabled and its object active; switching it off stops the
//   push at once and keeps the values for the next time it is switched on.
// - force and torque are in world axes; relativeForce and relativeTorque in the body's own axes
//   (read in each step, so they turn with the body). All four act as ForceMode::Force.
// - No rigid body on the object: nothing happens.
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

class ConstantForce : public Component {
public:
    Vector3 force{0.0f};
    Vector3 relativeForce{0.0f};
    Vector3 torque{0.0f};
    Vector3 relativeTorque{0.0f};

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Fields<ConstantForce>& f) {
        f.field("force", &ConstantForce::force)
            .field("relativeForce", &ConstantForce::relativeForce)
            .field("torque", &ConstantForce::torque)
            .field("relativeTorque", &ConstantForce::relativeTorque);
    }
};

}  // namespace platform
