#pragma once
// Events with listeners: a button's onClick, a field's onValueChanged.
//
// Design decisions:
// - Two kinds of listener. Calls stored with the scene (persistent calls: a target, a method
//   name and an optional argument, called through the invoke-by-name table) and listeners added
//   in code with AddListener. Invoke runs the stored calls first, in order, then the code ones.
// - A stored call's target is an object ({"ref": "/Canvas/MainMenu"}) or a component on one
//   ({"ref": "/Canvas/MainMenu", "component": "MainMenuManager"}). Objects answer "SetActive"
//   with a bool argument; components answer every method their type registers by name
//   (routines are started). The argument is null (none), a bool, a number or a string.
// - A listener that throws ends just that call; it is logged and the rest still run. A stored
//   call whose target is gone or has no such method is logged once and skipped.
// - RemoveAllListeners removes the code listeners only; the scene's calls stay. Copies of an
//   object carry the stored calls (their targets remapped into the copy), not code listeners.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Reflection.h"
#include "platform/core/Value.h"

namespace platform {

/// The fixed argument of a stored call.
struct CallArgument {
    Value value;
};

/// An object, or one component on an object.
struct CallTarget {
    Ref<GameObject> object;
    Ref<Component> component;
    GameObject* Object() const;
};

struct PersistentCall {
    CallTarget target;
    std::string method;
    CallArgument argument;

    static void Reflect(Fields<PersistentCall>& f) {
        f.field("target", &PersistentCall::target)
            .field("method", &PersistentCall::method)
            .field("argument", &PersistentCall::argument);
    }
};

namespace detail {
void InvokePersistentCall(const PersistentCall& call);
void ReportListenerError(const std::string& what, const std::string& message);
}  // namespace detail

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = int;

    /// Adds a code listener; the id removes it again.
    ListenerId AddListener(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void RemoveListener(ListenerId id) {
        for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
            if (it->first == id) {
                listeners_.erase(it);
                return;
            }
        }
    }
    /// Removes every code listener; stored calls stay.
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    int GetPersistentEventCount() const { return static_cast<int>(persistentCalls.size()); }

    void Invoke(Args... args) {
        // Copies, so a listener may add or remove listeners (or destroy the owner) while it runs.
        const std::vector<PersistentCall> calls = persistentCalls;
        for (const auto& call : calls) detail::InvokePersistentCall(call);
        const auto listeners = listeners_;
        for (const auto& entry : listeners) {
            try {
                entry.second(args...);
            } catch (const std::exception& e) {
                detail::ReportListenerError("UI event listener", e.what());
            }
        }
    }

    /// The calls stored with the scene.
    std::vector<PersistentCall> persistentCalls;

private:
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId lastId_ = 0;
};

// ---- codecs ----------------------------------------------------------------------------------------

template <>
struct FieldCodec<CallArgument> {
    static void Load(CallArgument& v, const Value& value, LoadContext&);
    static Value Dump(const CallArgument& v, const DumpContext&) { return v.value; }
};
template <>
struct FieldCodec<CallTarget> {
    static void Load(CallTarget& v, const Value& value, LoadContext& ctx);
    static Value Dump(const CallTarget& v, const DumpContext& dc);
};
/// An event is stored as the list of its calls.
template <class... Args>
struct FieldCodec<UiEvent<Args...>> {
    static void Load(UiEvent<Args...>& v, const Value& value, LoadContext& ctx) {
        FieldCodec<std::vector<PersistentCall>>::Load(v.persistentCalls, value, ctx);
    }
    static Value Dump(const UiEvent<Args...>& v, const DumpContext& dc) {
        return FieldCodec<std::vector<PersistentCall>>::Dump(v.persistentCalls, dc);
    }
};

}  // namespace platform
