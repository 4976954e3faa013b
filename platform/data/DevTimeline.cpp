/*
 * Plays a list of timed steps against the live world. Start notes the world time, and each Update
 * runs, in list order, the steps that have come due; Run applies one step through reflected fields
 * and methods. References in a step's values are looked up in the running world by absolute path.
 * An exception from a step is logged and the steps after it still run.
 */
#include "platform/data/DevTimeline.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {
namespace {
class ValueContext final : public LoadContext {
public:
    // Resolves at once, with no queue. "/Arena/Gate/Door" finds the object "Arena", then
    // "Gate/Door" below its transform. A path that leads nowhere assigns null instead of throwing.
    void ResolveObject(const Value& spec, std::function<void(GameObject*)> assign) override {
        if (spec.IsNull()) {
            assign(nullptr);
            return;
        }
        const Value* path = spec.IsObject() ? spec.Find("ref") : nullptr;
        if (path == nullptr || !path->IsString() || path->AsString().empty() || path->AsString()[0] != '/') {
            throw LoadError(where + ": a timeline sets references by absolute path only");
        }
        GameObject* target = nullptr;
        const std::string& p = path->AsString();
        const std::size_t slash = p.find('/', 1);
        GameObject* root =
            GameObject::Find(p.substr(1, slash == std::string::npos ? std::string::npos : slash - 1));
        if (root != nullptr) {
            Transform* t =
                slash == std::string::npos ? &root->transform() : root->transform().Find(p.substr(slash + 1));
            target = t != nullptr ? &t->gameObject() : nullptr;
        }
        assign(target);
    }
};
}  // namespace

void DevTimeline::Start() {
    startTime_ = World::Current().time();
}

void DevTimeline::Update() {
    const double now = World::Current().time() - startTime_;
    // List order decides: with times 5 and then 2, the second step waits for the first and both
    // run at 5.
    while (next_ < steps.size() && steps[next_].at <= now + 1e-6) {
        // next_ moves on before the step runs, so a step that throws is not tried again. The copy
        // stays valid even if the step changes the list.
        const TimelineStep step = steps[next_++];
        try {
            Run(step);
        } catch (const std::exception& e) {
            LogError(Describe() + ": step at " + std::to_string(step.at) + " s: " + e.what());
        }
    }
}

void DevTimeline::Run(const TimelineStep& step) {
    GameObject* object = step.object.Get();
    if (object == nullptr || (step.ifShown && !object->activeInHierarchy())) return;
    Component* target = nullptr;
    if (!step.component.empty()) {
        for (const auto& c : object->components()) {
            if (c->TypeName() == step.component) {
                target = c.get();
                break;
            }
        }
        if (target == nullptr) throw MissingReferenceError(object->Describe() + " has no " + step.component);
    }
    // The switch comes first, then the fields, then the call, so a called method sees the new
    // values.
    if (step.enabled.IsBool()) {
        if (target != nullptr) {
            target->SetEnabled(step.enabled.AsBool());
        } else {
            object->SetActive(step.enabled.AsBool());
        }
    }
    if (target != nullptr && step.set.IsObject()) {
        ValueContext ctx;
        ctx.where = Describe();
        LoadFields(target, target->typeInfo().fields, step.set, ctx, target->TypeName());
    }
    if (target != nullptr && !step.call.empty() && !target->SendMessage(step.call)) {
        throw MissingReferenceError(target->TypeName() + " has no method " + step.call);
    }
}

CARCOMBAT_COMPONENT(DevTimeline);

}  // namespace platform
