#pragma once
// The world loop: one scene of objects, game time, routines, repeated calls and the engine systems.
//
// Design decisions:
// - One loop, no threads. A frame is: FrameBegin of the systems (input, web) -> physics steps at a
//   fixed step from scaled time (Start of new components, FixedUpdate, then each system's
//   PhysicsStep: the physics engine and its contact callbacks) -> Start, Update -> routines ->
//   repeated calls -> LateUpdate -> LateFrame of the systems (tweens, animators) -> delayed
//   destruction -> Render -> end-of-frame destruction and scene changes.
// - Order is deterministic: components in the order they joined the world, routines and repeated
//   calls in the order they were started.
// - An exception thrown by a callback, a routine or a repeated call ends just that call; it is
//   logged once per kind and the frame goes on.
// - One world is current at a time (the one most recently made); components reach it through the
//   static look-ups, Time and Random.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Routine.h"
#include "platform/core/Value.h"

namespace platform {

/// An engine service driven by the world loop (physics, input, audio, drawing, web, ...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// Before the physics steps: sample input, poll web calls.
    virtual void FrameBegin() {}
    /// After the FixedUpdate callbacks of one physics step.
    virtual void PhysicsStep(float /*dt*/) {}
    /// After LateUpdate: tweens, animators.
    virtual void LateFrame() {}
    /// Drawing; the last thing of a frame before end-of-frame destruction.
    virtual void Render() {}
    /// A new scene was attached; its file's scene-wide values (sky, gravity) come along.
    virtual void SceneLoaded(const Value& /*sceneValues*/) {}
};

namespace detail {
/// A number per system type, for World's look-up slots.
std::size_t NextSystemSlot();
template <class T>
std::size_t SystemSlot() {
    static const std::size_t slot = NextSystemSlot();
    return slot;
}

struct RoutineState {
    Routine::Handle handle;
    Component* owner = nullptr;
    std::weak_ptr<LifeToken> ownerToken;
    std::string name;
    bool running = false;
    bool done = false;
    bool stopRequested = false;
};
}  // namespace detail

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// The current world; throws MissingReferenceError when there is none.
    static World& Current();
    static World* CurrentOrNull();

    // ---- the loop ----
    /// Runs one frame that took unscaledDelta seconds of real time.
    void Step(float unscaledDelta);
    void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }
    void SetMaxPhysicsStepsPerFrame(int steps) { maxStepsPerFrame_ = steps; }
    /// Runs fn at the end of this frame, after destruction (scene changes use it).
    void AtEndOfFrame(std::function<void()> fn) { endOfFrame_.push_back(std::move(fn)); }

    // ---- time ----
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float fixedDeltaTime() const { return fixedDeltaTime_; }
    double time() const { return time_; }
    double unscaledTime() const { return unscaledTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }
    std::int64_t frameCount() const { return frameCount_; }
    bool inPhysicsStep() const { return inFixedStep_; }
    RandomGenerator& random() { return random_; }

    // ---- the scene ----
    const std::string& sceneName() const { return sceneName_; }
    void SetSceneName(std::string name) { sceneName_ = std::move(name); }
    /// Attaches a detached object as a root of the scene and activates it.
    GameObject& AddRoot(std::unique_ptr<GameObject> object);
    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    /// Replaces the scene at once: every root not marked to survive is destroyed, then the new
    /// roots are attached and activated. Call it at a safe point (AtEndOfFrame).
    void ReplaceScene(std::string name, std::vector<std::unique_ptr<GameObject>> newRoots,
                      const Value& sceneValues = Value());
    /// Destroys every object now (teardown of a test or of the application).
    void Clear();
    /// The scene's objects by tag (GameObject::FindWithTag and FindGameObjectsWithTag).
    TagIndex& tags() { return tags_; }
    /// Counts changes to the scene's make-up: objects attached, deleted, re-parented, switched on
    /// or off; components added, removed, enabled or disabled. Equal counts: the same make-up.
    std::uint64_t sceneVersion() const { return sceneVersion_; }
    /// True while a scene load or a teardown destroys the outgoing objects: their OnDestroy runs
    /// then, and whatever they write to the scene-wide state (sky, gravity) the new scene resets.
    bool unloadingScene() const { return unloading_; }
    void NoteChange() { ++sceneVersion_; }
    /// Visits every object of the scene in scene order; return false from fn to stop.
    void ForEachObject(const std::function<bool(GameObject&)>& fn) const;

    // ---- systems ----
    /// The first system (in the order they were added) that is a T, or null. Each type has a slot
    /// that remembers the answer, so a look-up per ray or per frame costs an index.
    template <class T>
    T* GetSystem() const {
        const std::size_t slot = detail::SystemSlot<T>();
        if (slot < systemSlots_.size() && systemSlots_[slot].known)
            return static_cast<T*>(systemSlots_[slot].system);
        T* found = nullptr;
        for (const auto& s : systems_) {
            found = dynamic_cast<T*>(s.get());
            if (found != nullptr) break;
        }
        if (slot >= systemSlots_.size()) systemSlots_.resize(slot + 1);
        systemSlots_[slot] = {found, true};
        return found;
    }
    template <class T, class... Args>
    T& GetOrAddSystem(Args&&... args) {
        if (T* found = GetSystem<T>()) return *found;
        auto system = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *system;
        systems_.push_back(std::move(system));
        systemSlots_.clear();  // a type that had none may have one now
        return ref;
    }

    /// Every object with its components and their fields, for --dump-state.
    Value DumpState() const;

    // ---- used by GameObject and Component ----
    void AttachTree(GameObject& object);
    void RegisterComponent(Component& c);
    void ActivateComponent(Component& c);
    void DeactivateComponent(Component& c);
    void QueueStart(Component& c);
    void MarkDestroy(GameObject& object, float delay);
    void MarkDestroy(Component& component, float delay);
    RoutineHandle StartRoutine(Component& owner, Routine routine, const std::string& name);
    void StopRoutines(const Component& owner, const std::string* name);
    void StopRoutine(const std::shared_ptr<detail::RoutineState>& state);
    void AddInvoke(Component& owner, const std::string& method, float delay, float period, bool repeating);
    void CancelInvokes(const Component& owner, const std::string* method);
    bool IsInvoking(const Component& owner, const std::string& method) const;
    /// Runs fn for c, logging an exception once instead of letting it escape.
    template <class F>
    void Guard(const Component& c, const char* what, F&& fn);
    void ReportError(const std::string& where, const std::string& message);
    void UnregisterComponent(Component& c);

private:
    friend class Transform;
    struct InvokeEntry {
        Component* owner = nullptr;
        std::weak_ptr<LifeToken> token;
        std::string method;
        double next = 0.0;
        float period = 0.0f;
        bool repeating = false;
        bool cancelled = false;
    };
    struct DelayedDestroy {
        Object* target = nullptr;
        std::weak_ptr<LifeToken> token;
        bool isComponent = false;
        double at = 0.0;
    };

    void RunStarts();
    void RunPhysicsSteps();
    enum Callback { kFixedUpdate, kUpdate, kLateUpdate, kCallbacks };
    template <class F>
    void ForEachLiveComponent(Callback callback, F&& fn);
    void RunRoutines();
    void RunInvokes();
    void RunDelayedDestroys();
    void RunEndOfFrame();
    void Resume(const std::shared_ptr<detail::RoutineState>& state);
    void Teardown(GameObject& object);
    void TeardownComponent(Component& c);
    void DeleteObject(GameObject& object);
    void CompactComponents();

    std::string sceneName_;
    TagIndex tags_;  // before the roots: the objects leave it when they are deleted
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    struct SystemSlot {
        void* system = nullptr;
        bool known = false;
    };
    mutable std::vector<SystemSlot> systemSlots_;  // by detail::SystemSlot<T>()
    std::vector<Component*> components_;           // live components in the order they joined
    // Those among them whose type has its own FixedUpdate, Update or LateUpdate, in the same order:
    // the loop visits only these.
    std::array<std::vector<Component*>, kCallbacks> callers_;
    bool componentsDirty_ = false;
    std::vector<Component*> startQueue_;
    std::vector<std::shared_ptr<detail::RoutineState>> routines_;
    std::vector<InvokeEntry> invokes_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<GameObject*> pendingObjects_;
    std::vector<Component*> pendingComponents_;
    std::vector<std::function<void()>> endOfFrame_;
    RandomGenerator random_;

    float deltaTime_ = 0.0f;
    float unscaledDeltaTime_ = 0.0f;
    float fixedDeltaTime_ = 0.02f;
    float timeScale_ = 1.0f;
    double time_ = 0.0;
    double unscaledTime_ = 0.0;
    double fixedAccumulator_ = 0.0;
    std::int64_t frameCount_ = 0;
    std::uint64_t sceneVersion_ = 0;
    bool unloading_ = false;
    int maxStepsPerFrame_ = 10;
    bool inFixedStep_ = false;
    World* previous_ = nullptr;
};

template <class F>
void World::Guard(const Component& c, const char* what, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        ReportError(c.TypeName() + "." + what, e.what());
    }
}

}  // namespace platform
