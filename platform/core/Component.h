#pragma once
// The base of every behaviour placed on an object.
//
// Design decisions:
// - Callbacks are virtual and empty by default. Awake runs when the object first becomes active
//   (also for a disabled component); OnEnable each time the component becomes active and enabled,
//   at once, inside the call that caused it; Start once, later, before the first FixedUpdate or
//   Update, and only if the component is still active and enabled then.
// - A disabled component gets no Update, LateUpdate or FixedUpdate. Collision and trigger events
//   reach disabled components too: a component that must ignore them checks its own state.
// - Routines and repeated calls belong to the component; see Routine.h and World.h.
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Reflection.h"
#include "platform/core/Routine.h"

namespace platform {

class GameObject;
class Transform;
class Collider;
struct Collision;

class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const;
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;
    const TypeInfo& typeInfo() const { return *typeInfo_; }
    const std::string& TypeName() const { return typeInfo_->name; }
    std::string Describe() const override;

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics events, per collider: `other` is the other side's collider.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnCollisionStay(const Collision&) {}
    virtual void OnCollisionExit(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerStay(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}

    // Pointer on this object's collider (3D objects under the mouse or a finger).
    virtual void OnMouseDown() {}
    virtual void OnMouseDrag() {}
    virtual void OnMouseUp() {}

    /// Starts a routine on this component; its first step runs before this returns.
    RoutineHandle StartCoroutine(Routine routine, const std::string& name = {});
    /// Starts the routine method registered under this name (with an optional argument).
    RoutineHandle StartCoroutine(const std::string& method, const Value* arg = nullptr);
    void StopCoroutine(const RoutineHandle& handle);
    /// Stops every run started under this name.
    void StopCoroutine(const std::string& name);
    void StopAllCoroutines();

    /// Calls the method registered under this name once, after delay seconds of scaled time.
    void Invoke(const std::string& method, float delay);
    /// Calls it after delay, then every period seconds, in scaled time.
    void InvokeRepeating(const std::string& method, float delay, float period);
    void CancelInvoke(const std::string& method);
    void CancelInvoke();
    bool IsInvoking(const std::string& method) const;
    /// Calls a method registered by name at once; false when the type has none of that name.
    bool SendMessage(const std::string& method, const Value* arg = nullptr);

    // Shorthands for the common look-ups on this component's object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

private:
    friend class GameObject;
    friend class World;

    GameObject* gameObject_ = nullptr;
    const TypeInfo* typeInfo_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enableApplied_ = false;  // OnEnable ran and OnDisable has not yet
    bool destroyPending_ = false;
};

}  // namespace platform
