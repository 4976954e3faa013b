#pragma once
// A development aid for scripted scenes and end-to-end tests: at given times of scaled game time
// it sets fields of components, switches components or objects, or calls methods by name, so a
// scene can stage what a manager or a player would do without their code.
//
// Design decisions:
// - It works only through the reflected fields and methods, like the scene loader; a step whose
//   target is gone is skipped.
// - Steps run in list order, each once, in the first frame at or after its time.
// - A step marked `ifShown` acts only when its object is active in the scene at that moment, so
//   one timeline can stage a screen whose shown panels depend on the device or the profile.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

struct TimelineStep {
    float at = 0.0f;
    Ref<GameObject> object;  // the object acted on
    std::string component;   // its component by type name; empty: the object itself
    Value set;               // {"field": value, ...} loaded into the component
    Value enabled;           // true/false: switch the component (or, without one, the object)
    std::string call;        // a method by name
    bool ifShown = false;    // skipped unless the object is active in the scene
    static void Reflect(Fields<TimelineStep>& f) {
        f.field("at", &TimelineStep::at)
            .field("object", &TimelineStep::object)
            .field("component", &TimelineStep::component)
            .field("set", &TimelineStep::set)
            .field("enabled", &TimelineStep::enabled)
            .field("call", &TimelineStep::call)
            .field("ifShown", &TimelineStep::ifShown);
    }
};

class DevTimeline : public Component {
public:
    std::vector<TimelineStep> steps;

    void Start() override;
    void Update() override;
    static void Reflect(Fields<DevTimeline>& f) { f.field("steps", &DevTimeline::steps); }

private:
    void Run(const TimelineStep& step);
    double startTime_ = 0.0;
    std::size_t next_ = 0;
};

}  // namespace platform
