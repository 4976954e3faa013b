/*
 * Connects a component to its object and, through that object, to the world that runs its
 * coroutines and timed calls. Most methods here are thin forwards: starting work goes through
 * WorldOf, which throws when there is no world, while stopping, cancelling or querying without one
 * simply does nothing or answers false. Methods called by name are looked up in the reflected type
 * information.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform {

Component::~Component() = default;

GameObject& Component::gameObject() const {
    if (gameObject_ == nullptr) throw MissingReferenceError("component is not on an object");
    return *gameObject_;
}

Transform& Component::transform() const {
    return gameObject().transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ != nullptr && gameObject_->activeInHierarchy();
}

std::string Component::Describe() const {
    // Copes with a missing object, so it can be used in error messages.
    return "component " + TypeName() + " on " +
           (gameObject_ != nullptr ? gameObject_->Describe() : "nothing");
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the early return below, so a component on an inactive object still remembers
    // the change, and before the world is told, so isActiveAndEnabled() already gives the new
    // answer during activation.
    enabled_ = enabled;
    World* world = gameObject_ != nullptr ? gameObject_->world() : nullptr;
    if (world == nullptr || !gameObject_->activeInHierarchy()) return;
    if (enabled) {
        world->ActivateComponent(*this);
    } else {
        world->DeactivateComponent(*this);
    }
}

namespace {
World& WorldOf(const Component& c) {
    World* world = c.gameObject().world();
    if (world == nullptr) throw MissingReferenceError(c.Describe() + " is not in a scene");
    return *world;
}
}  // namespace

RoutineHandle Component::StartCoroutine(Routine routine, const std::string& name) {
    return WorldOf(*this).StartRoutine(*this, std::move(routine), name);
}

RoutineHandle Component::StartCoroutine(const std::string& method, const Value* arg) {
    const MethodInfo* info = typeInfo().FindMethod(method);
    // A plain method is refused here as well as an unknown name; SendMessage accepts both kinds.
    if (info == nullptr || !info->isRoutine) {
        throw MissingReferenceError(TypeName() + " has no routine named " + method);
    }
    return StartCoroutine(info->routine(*this, arg), method);
}

void Component::StopCoroutine(const RoutineHandle& handle) {
    if (World* world = gameObject().world()) world->StopRoutine(handle.state());
}

void Component::StopCoroutine(const std::string& name) {
    // The name's address acts as a filter; StopAllCoroutines passes null to match every name, and
    // CancelInvoke uses the same convention.
    if (World* world = gameObject().world()) world->StopRoutines(*this, &name);
}

void Component::StopAllCoroutines() {
    if (World* world = gameObject().world()) world->StopRoutines(*this, nullptr);
}

void Component::Invoke(const std::string& method, float delay) {
    // A single call is a repeating one with period 0 and the repeat flag off.
    WorldOf(*this).AddInvoke(*this, method, delay, 0.0f, false);
}

void Component::InvokeRepeating(const std::string& method, float delay, float period) {
    WorldOf(*this).AddInvoke(*this, method, delay, period, true);
}

void Component::CancelInvoke(const std::string& method) {
    if (World* world = gameObject().world()) world->CancelInvokes(*this, &method);
}

void Component::CancelInvoke() {
    if (World* world = gameObject().world()) world->CancelInvokes(*this, nullptr);
}

bool Component::IsInvoking(const std::string& method) const {
    World* world = gameObject().world();
    return world != nullptr && world->IsInvoking(*this, method);
}

bool Component::SendMessage(const std::string& method, const Value* arg) {
    const MethodInfo* info = typeInfo().FindMethod(method);
    // An unknown method is reported by the return value, not by an exception.
    if (info == nullptr) return false;
    if (info->isRoutine) {
        // A routine is handed to the world, so true means it was started, not finished; a plain
        // method has already run when this returns.
        StartCoroutine(info->routine(*this, arg), method);
    } else {
        info->call(*this, arg);
    }
    return true;
}

}  // namespace platform
