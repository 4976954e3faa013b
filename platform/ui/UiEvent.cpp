/*
 * Runs the calls stored with an event and converts their targets to and from stored values.
 * InvokePersistentCall tries the component first, then the object, and reports a standard
 * exception instead of passing it on, so UiEvent::Invoke can continue with the next call. The
 * target codec has two forms: handles while an object is being copied, and a path with an optional
 * component name otherwise.
 */
#include "platform/ui/UiEvent.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"

namespace platform {

GameObject* CallTarget::Object() const {
    if (Component* c = component.Get()) return &c->gameObject();
    return object.Get();
}

namespace detail {

void ReportListenerError(const std::string& what, const std::string& message) {
    if (World* world = World::CurrentOrNull()) {
        world->ReportError(what, message);
    } else {
        LogError(what + ": " + message);
    }
}

void InvokePersistentCall(const PersistentCall& call) {
    // A stored null means the method is called without an argument, not with a null one.
    const Value* arg = call.argument.value.IsNull() ? nullptr : &call.argument.value;
    if (Component* c = call.target.component.Get()) {
        bool found = true;
        try {
            found = c->SendMessage(call.method, arg);
        } catch (const std::exception& e) {
            ReportListenerError(c->TypeName() + "." + call.method, e.what());
            return;
        }
        if (!found) {
            // The key is type plus method, so several components of one type share a single
            // message.
            LogOnce(LogLevel::Error, "ui-call:" + c->TypeName() + "." + call.method,
                    "UI event: " + c->Describe() + " has no method named '" + call.method + "'");
        }
        return;
    }
    if (GameObject* o = call.target.object.Get()) {
        if (call.method == "SetActive") {
            // A missing or non-bool argument counts as false and switches the object off.
            o->SetActive(arg != nullptr && arg->IsBool() && arg->AsBool());
            return;
        }
        LogOnce(LogLevel::Error, "ui-call:object." + call.method,
                "UI event: objects answer only SetActive, not '" + call.method + "' (" + o->Describe() + ")");
        return;
    }
    LogOnce(LogLevel::Warning, "ui-call:missing:" + call.method,
            "UI event: the target of a call to '" + call.method + "' is missing");
}

}  // namespace detail

void FieldCodec<CallArgument>::Load(CallArgument& v, const Value& value, LoadContext&) {
    if (!value.IsNull() && !value.IsBool() && !value.IsNumber() && !value.IsString()) {
        throw LoadError("a call argument is a bool, a number or a string");
    }
    v.value = value;
}

void FieldCodec<CallTarget>::Load(CallTarget& v, const Value& value, LoadContext& ctx) {
    // Both are cleared first: a component left from an earlier load would win over a newly loaded
    // object.
    v.object.Reset();
    v.component.Reset();
    if (value.IsNull()) return;
    if (value.IsHandle()) {
        // A copy in progress: the original's target, remapped into the copy.
        Object* mapped = ctx.Remap(value.AsHandle());
        if (auto* c = dynamic_cast<Component*>(mapped)) {
            v.component = Ref<Component>(c);
        } else {
            // A handle that maps to null, or to neither kind, leaves the target empty, because
            // dynamic_cast then gives null.
            v.object = Ref<GameObject>(dynamic_cast<GameObject*>(mapped));
        }
        return;
    }
    if (!value.IsObject() || !value.Has("ref"))
        throw LoadError("a call target is {\"ref\": path} with an optional \"component\"");
    if (value.Has("component")) {
        FieldCodec<Ref<Component>>::Load(v.component, value, ctx);
    } else {
        FieldCodec<Ref<GameObject>>::Load(v.object, value, ctx);
    }
}

Value FieldCodec<CallTarget>::Dump(const CallTarget& v, const DumpContext& dc) {
    Component* c = v.component.Get();
    GameObject* o = c != nullptr ? &c->gameObject() : v.object.Get();
    if (o == nullptr) return Value();
    // A handle lets Load remap the target into the copy; a path would still name the original.
    if (dc.forCopy) return c != nullptr ? Value::MakeHandle(c) : Value::MakeHandle(o);
    Value out = Value::MakeObject({{"ref", Value(o->Path())}});
    if (c != nullptr) out.Set("component", Value(c->TypeName()));
    return out;
}

}  // namespace platform
