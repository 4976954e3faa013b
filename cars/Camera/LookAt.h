#pragma once
// Turns an object toward a fixed target once, when it starts (signs and props that face a point).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class LookAt : public platform::Component {
public:
    platform::Ref<platform::GameObject> target;

    void Start() override { LookAtPoint(); }
    /// Turns the object to face target; throws MissingReferenceError when target is not set.
    void LookAtPoint();

    static void Reflect(platform::Fields<LookAt>& f) {
        f.field("target", &LookAt::target).method("LookAtPoint", &LookAt::LookAtPoint);
    }
};
