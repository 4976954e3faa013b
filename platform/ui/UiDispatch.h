#pragma once
// Sending a UI event to the handlers on an object, or on the first object up its parents that
// has one. Internal to the UI module.
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/World.h"

namespace platform::detail {

/// The active, enabled components of an object that implement handler H.
template <class H>
std::vector<std::pair<Component*, H*>> HandlersOn(GameObject* object) {
    std::vector<std::pair<Component*, H*>> out;
    if (object == nullptr || !object->activeInHierarchy()) return out;
    for (const auto& c : object->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* handler = dynamic_cast<H*>(c.get())) out.emplace_back(c.get(), handler);
    }
    return out;
}

/// Calls fn on every handler H of the object; false when it has none. A handler that throws
/// ends just its own call.
template <class H, class F>
bool Execute(GameObject* object, const char* what, F&& fn) {
    const auto handlers = HandlersOn<H>(object);
    if (handlers.empty()) return false;
    World* world = object->world();
    for (const auto& [component, handler] : handlers) {
        H* h = handler;
        world->Guard(*component, what, [&] { fn(*h); });
    }
    return true;
}

/// The object itself or its nearest parent with a handler H, or null.
template <class H>
GameObject* GetEventHandler(GameObject* object) {
    for (GameObject* o = object; o != nullptr; o = o->parent()) {
        if (!HandlersOn<H>(o).empty()) return o;
    }
    return nullptr;
}

/// Sends the event to the first object up from object that handles it; returns that object.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* object, const char* what, F&& fn) {
    GameObject* target = GetEventHandler<H>(object);
    if (target != nullptr) Execute<H>(target, what, std::forward<F>(fn));
    return target;
}

}  // namespace platform::detail
