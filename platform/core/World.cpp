/*
 * Runs the scene: clocks, physics steps, component callbacks, routines, timed calls, activation,
 * destruction and scene replacement. Step fixes the order of a frame, and the passes go over their
 * lists by index because callbacks may add to them. Removal has two stages: components leave a
 * null slot, and routines and timed calls a mark, until CompactComponents sweeps the lists.
 * Immediate destruction is likewise only queued by MarkDestroy; RunEndOfFrame then runs the
 * teardown callbacks before it deletes anything in that batch of objects. Life tokens tell whether
 * a stored raw pointer may still be followed.
 */
#include "platform/core/World.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace platform {
namespace {
// Returns a reference so that the constructor, Step and the destructor can replace the current
// world in place.
World*& CurrentWorld() {
    static World* current = nullptr;
    return current;
}
}  // namespace

namespace detail {
// The count is shared by all worlds of the process, so a slot number means the same in each of
// them.
std::size_t NextSystemSlot() {
    static std::size_t next = 0;
    return next++;
}
}  // namespace detail

// The former current world is remembered before the body replaces it, which lets worlds nest.
World::World() : previous_(CurrentWorld()) {
    CurrentWorld() = this;
}

World::~World() {
    // Goes first because the teardown callbacks may still ask for systems.
    Clear();
    // Routine frames still held (of components already gone) are released here.
    for (auto& state : routines_) {
        if (state->handle) state->handle.destroy();
        state->handle = {};
        // RoutineHandle shares this state and can outlive the world, so it must find the routine
        // finished and no dangling handle.
        state->done = true;
    }
    routines_.clear();
    // A system going away finds no systems any more, rather than one already destroyed.
    std::vector<std::unique_ptr<WorldSystem>> systems;
    systems.swap(systems_);
    systemSlots_.clear();
    systems.clear();
    systemSlots_.clear();
    // If another world has become current in the meantime, it stays so.
    if (CurrentWorld() == this) CurrentWorld() = previous_;
}

World& World::Current() {
    if (CurrentWorld() == nullptr) throw MissingReferenceError("no world is running");
    return *CurrentWorld();
}

World* World::CurrentOrNull() {
    return CurrentWorld();
}

void World::ReportError(const std::string& where, const std::string& message) {
    // The key joins place and message, so the same message from two places counts as two errors.
    LogOnce(LogLevel::Error, where + "|" + message, where + ": " + message);
}

// ---- the loop --------------------------------------------------------------------------------------

// Systems are visited by index: a callback may add a system (GetOrAddSystem) while the loop runs.
void World::Step(float unscaledDelta) {
    // Callbacks reach their world through World::Current(), so this one is made current for the
    // frame even when another was.
    World* const previousCurrent = CurrentWorld();
    CurrentWorld() = this;
    ++frameCount_;
    // A negative delta counts as 0, so this clock does not run backwards.
    unscaledDeltaTime_ = std::max(0.0f, unscaledDelta);
    // The cap applies before the scale. A frame of 0.5 s at scale 2 gives a delta of about 0.667,
    // while unscaled time still advances by the full 0.5.
    deltaTime_ = std::min(unscaledDeltaTime_, 1.0f / 3.0f) * timeScale_;
    unscaledTime_ += unscaledDeltaTime_;
    time_ += deltaTime_;

    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->FrameBegin();
    // Physics comes before Update, so Update sees the poses these steps produced.
    RunPhysicsSteps();

    // Gives waiting components their Start before their first Update. One enabled later in this
    // frame is not started yet, so it also gets no LateUpdate until a later frame.
    RunStarts();
    ForEachLiveComponent(kUpdate, [](Component& c) {
        if (c.started_ && c.isActiveAndEnabled())
            c.gameObject_->world_->Guard(c, "Update", [&] { c.Update(); });
    });
    RunRoutines();
    RunInvokes();
    ForEachLiveComponent(kLateUpdate, [](Component& c) {
        if (c.started_ && c.isActiveAndEnabled()) {
            c.gameObject_->world_->Guard(c, "LateUpdate", [&] { c.LateUpdate(); });
        }
    });
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->LateFrame();
    // This just marks what is due. Deletion waits for RunEndOfFrame, so those objects still exist
    // while the systems render.
    RunDelayedDestroys();
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->Render();
    RunEndOfFrame();
    // If no world was current before, this one stays current between frames.
    CurrentWorld() = previousCurrent != nullptr ? previousCurrent : this;
}

void World::RunPhysicsSteps() {
    // With a step of 0.02, a frame of 0.05 runs two steps and carries 0.01 over to the next frame.
    fixedAccumulator_ += deltaTime_;
    int steps = 0;
    // The small tolerance keeps rounding from delaying a step that is due. The scale is tested on
    // each round, so a callback that sets it to 0 stops the remaining steps of this frame.
    while (fixedAccumulator_ + 1e-9 >= fixedDeltaTime_ && timeScale_ > 0.0f) {
        if (steps == maxStepsPerFrame_) {
            // Too far behind (a long stall): drop the backlog rather than spiral.
            fixedAccumulator_ = 0.0;
            break;
        }
        ++steps;
        fixedAccumulator_ -= fixedDeltaTime_;
        inFixedStep_ = true;
        // Run in each step, so a component created in one step has had its Start before the
        // FixedUpdate of the next.
        RunStarts();
        ForEachLiveComponent(kFixedUpdate, [](Component& c) {
            if (c.started_ && c.isActiveAndEnabled()) {
                c.gameObject_->world_->Guard(c, "FixedUpdate", [&] { c.FixedUpdate(); });
            }
        });
        // The systems step after the callbacks and so work with what FixedUpdate has just set.
        for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->PhysicsStep(fixedDeltaTime_);
        inFixedStep_ = false;
    }
}

template <class F>
void World::ForEachLiveComponent(Callback callback, F&& fn) {
    // Components that join during the pass wait for the next one; the list only grows here.
    const std::vector<Component*>& list = callers_[callback];
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* c = list[i];
        // A slot turns null when its component is unregistered during the pass; a component marked
        // for destruction gets no more of these callbacks.
        if (c != nullptr && !c->destroyPending_) fn(*c);
    }
}

void World::RegisterComponent(Component& c) {
    components_.push_back(&c);
    const TypeInfo& type = *c.typeInfo_;
    // Each callback has its own list, so a pass does not visit types without it. Order of
    // registration is order of calling.
    if (type.hasFixedUpdate) callers_[kFixedUpdate].push_back(&c);
    if (type.hasUpdate) callers_[kUpdate].push_back(&c);
    if (type.hasLateUpdate) callers_[kLateUpdate].push_back(&c);
    NoteChange();
}

void World::RunStarts() {
    // Starts can enable or create further components; run until none is waiting.
    while (!startQueue_.empty()) {
        std::vector<Component*> queue;
        // Swapping the queue out lets a Start queue further components without disturbing this
        // loop; the outer loop picks them up.
        queue.swap(startQueue_);
        for (Component* c : queue) {
            if (c == nullptr) continue;
            // Cleared before the tests, so a component skipped for being inactive can be queued
            // again when it is next enabled.
            c->startQueued_ = false;
            if (c->started_ || c->destroyPending_ || !c->isActiveAndEnabled()) continue;
            // Set before the call, so a component that disables and re-enables itself in Start is
            // not queued a second time.
            c->started_ = true;
            Guard(*c, "Start", [&] { c->Start(); });
        }
    }
}

void World::QueueStart(Component& c) {
    if (c.started_ || c.startQueued_) return;
    c.startQueued_ = true;
    startQueue_.push_back(&c);
}

// ---- activation ------------------------------------------------------------------------------------

void World::AttachTree(GameObject& object) {
    // Only links and registers, parents before children. Callers refresh the activity afterwards,
    // so the whole tree is registered before activation begins.
    object.world_ = this;
    NoteChange();
    tags_.Join(object);
    for (auto& c : object.components_) RegisterComponent(*c);
    for (auto& child : object.children_) AttachTree(*child);
}

void World::ActivateComponent(Component& c) {
    if (c.destroyPending_) return;
    // Awake does not depend on enabled_: a disabled component is awoken here but gets no OnEnable.
    // The flag is set first, so activation re-entered from Awake does not call it again.
    if (!c.awoken_) {
        c.awoken_ = true;
        Guard(c, "Awake", [&] { c.Awake(); });
    }
    // Tested after Awake, which may have disabled the component or deactivated its object.
    // enableApplied_ pairs each OnEnable with one OnDisable.
    if (c.enabled_ && !c.enableApplied_ && c.gameObject_->activeInHierarchy_) {
        c.enableApplied_ = true;
        NoteChange();
        Guard(c, "OnEnable", [&] { c.OnEnable(); });
        if (!c.started_) QueueStart(c);
    }
}

void World::DeactivateComponent(Component& c) {
    if (!c.enableApplied_) return;
    // Cleared before the callback, so a nested deactivation returns at the test above.
    c.enableApplied_ = false;
    NoteChange();
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

GameObject& World::AddRoot(std::unique_ptr<GameObject> object) {
    if (!object) throw MissingReferenceError("AddRoot: no object");
    if (object->parent_ != nullptr || object->world_ != nullptr) {
        throw std::logic_error("AddRoot: " + object->Describe() + " is already placed");
    }
    // Taken before the move, which leaves the unique_ptr empty; the object itself stays where it
    // is.
    GameObject& ref = *object;
    roots_.push_back(std::move(object));
    AttachTree(ref);
    ref.RefreshActive(true);
    return ref;
}

void World::ForEachObject(const std::function<bool(GameObject&)>& fn) const {
    std::function<bool(GameObject&)> visit = [&](GameObject& o) {
        // A false result ends the whole walk, not just this branch. Parents are visited before
        // their children, inactive objects included.
        if (!fn(o)) return false;
        // The size is read again each time, so children that fn appends to this object are visited
        // too.
        for (std::size_t i = 0; i < o.children_.size(); ++i) {
            if (!visit(*o.children_[i])) return false;
        }
        return true;
    };
    for (std::size_t i = 0; i < roots_.size(); ++i) {
        if (!visit(*roots_[i])) return;
    }
}

// ---- destruction -----------------------------------------------------------------------------------

void World::MarkDestroy(GameObject& object, float delay) {
    if (object.destroyPending_) return;
    if (delay > 0.0f) {
        // The object is not marked yet and goes on working normally. The token lets the entry
        // lapse if the object dies earlier, and the time is scaled, so the wait stands still at a
        // time scale of 0.
        delayedDestroys_.push_back({&object, object.Token(), false, time_ + delay});
        return;
    }
    object.destroyPending_ = true;
    pendingObjects_.push_back(&object);
}

void World::MarkDestroy(Component& component, float delay) {
    if (component.destroyPending_) return;
    if (delay > 0.0f) {
        delayedDestroys_.push_back({&component, component.Token(), true, time_ + delay});
        return;
    }
    component.destroyPending_ = true;
    pendingComponents_.push_back(&component);
}

void World::RunDelayedDestroys() {
    if (delayedDestroys_.empty()) return;
    std::vector<DelayedDestroy> due;
    // Moves the living entries that are not yet due to the front; the tail holds the due and the
    // expired ones, in the order of their requests.
    auto it =
        std::stable_partition(delayedDestroys_.begin(), delayedDestroys_.end(),
                              [&](const DelayedDestroy& d) { return !d.token.expired() && d.at > time_; });
    due.assign(it, delayedDestroys_.end());
    delayedDestroys_.erase(it, delayedDestroys_.end());
    for (auto& d : due) {
        const auto token = d.token.lock();
        if (!token || !token->alive) continue;
        if (d.isComponent) {
            MarkDestroy(*static_cast<Component*>(d.target), 0.0f);
        } else {
            MarkDestroy(*static_cast<GameObject*>(d.target), 0.0f);
        }
    }
}

void World::TeardownComponent(Component& c) {
    // Set first, so callbacks below can neither activate the component again nor start new
    // routines on it.
    c.destroyPending_ = true;
    if (c.enableApplied_) DeactivateComponent(c);
    if (c.awoken_) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    // Follows OnDestroy, as does the cancelling of timed calls, so a call that OnDestroy schedules
    // on this component is cancelled as well.
    StopRoutines(c, nullptr);
    CancelInvokes(c, nullptr);
    UnregisterComponent(c);
}

void World::UnregisterComponent(Component& c) {
    NoteChange();
    auto forget = [&](std::vector<Component*>& list) {
        for (auto& slot : list) {
            if (slot == &c) {
                // Nulled rather than erased, because a pass may be going over this list and an
                // erase would shift the components behind it.
                slot = nullptr;
                componentsDirty_ = true;
                break;
            }
        }
    };
    forget(components_);
    const TypeInfo& type = *c.typeInfo_;
    if (type.hasFixedUpdate) forget(callers_[kFixedUpdate]);
    if (type.hasUpdate) forget(callers_[kUpdate]);
    if (type.hasLateUpdate) forget(callers_[kLateUpdate]);
    for (auto& slot : startQueue_) {
        if (slot == &c) slot = nullptr;
    }
}

void World::Teardown(GameObject& object) {
    object.destroyPending_ = true;
    // A parent's components get their callbacks before those of its children. Nothing is deleted
    // here, so the callbacks can still reach the rest of the tree.
    for (std::size_t i = 0; i < object.components_.size(); ++i) TeardownComponent(*object.components_[i]);
    for (std::size_t i = 0; i < object.children_.size(); ++i) Teardown(*object.children_[i]);
    // Cleared after the callbacks, which therefore still see the object as it was; the tag answer
    // must be marked stale once this has changed.
    object.activeInHierarchy_ = false;
    TagIndex::Touch(object);
    NoteChange();
}

void World::DeleteObject(GameObject& object) {
    NoteChange();
    if (object.parent_ != nullptr) {
        auto& siblings = object.parent_->children_;
        auto it =
            std::find_if(siblings.begin(), siblings.end(), [&](const auto& p) { return p.get() == &object; });
        if (it != siblings.end()) siblings.erase(it);  // deletes the object and its subtree
        return;
    }
    auto it = std::find_if(roots_.begin(), roots_.end(), [&](const auto& p) { return p.get() == &object; });
    if (it != roots_.end()) roots_.erase(it);
}

void World::RunEndOfFrame() {
    // Callbacks of the teardown may destroy further things: loop until nothing is pending.
    while (!pendingObjects_.empty() || !pendingComponents_.empty()) {
        std::vector<Component*> comps;
        // Swapped out so that whatever the callbacks destroy collects for the next round.
        comps.swap(pendingComponents_);
        std::vector<std::weak_ptr<LifeToken>> compTokens;
        // Tokens are taken while the pointers are still good, then checked before each use, as
        // tearing one component down may remove another.
        for (Component* c : comps) compTokens.push_back(c->Token());
        // Components go before objects, since removing one needs the component list of its object.
        for (std::size_t i = 0; i < comps.size(); ++i) {
            const auto token = compTokens[i].lock();
            if (!token || !token->alive) continue;
            Component& c = *comps[i];
            TeardownComponent(c);
            auto& list = c.gameObject_->components_;
            auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
            if (it != list.end()) list.erase(it);
        }
        std::vector<GameObject*> objects;
        objects.swap(pendingObjects_);
        std::vector<std::weak_ptr<LifeToken>> tokens;
        // When a parent and its child are both pending, deleting the parent deletes the child too;
        // the expired token then keeps the child's pointer from being used.
        for (GameObject* o : objects) tokens.push_back(o->Token());
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const auto token = tokens[i].lock();
            if (token && token->alive) Teardown(*objects[i]);
        }
        // A second loop, so that teardown callbacks of one object can still reach the others of
        // the batch.
        for (std::size_t i = 0; i < objects.size(); ++i) {
            const auto token = tokens[i].lock();
            if (token && token->alive) DeleteObject(*objects[i]);
        }
    }
    CompactComponents();
    std::vector<std::function<void()>> actions;
    // An action that queues another one leaves it for the next frame. A throwing action is
    // reported and does not hold back the rest.
    actions.swap(endOfFrame_);
    for (auto& action : actions) {
        try {
            action();
        } catch (const std::exception& e) {
            ReportError("end of frame", e.what());
        }
    }
    CompactComponents();
}

void World::CompactComponents() {
    // The flag is also raised for finished routines and cancelled timed calls, so one sweep serves
    // all these lists. Erasing shifts positions, which is why entries are merely marked until
    // then.
    if (!componentsDirty_) return;
    components_.erase(std::remove(components_.begin(), components_.end(), nullptr), components_.end());
    for (auto& list : callers_) list.erase(std::remove(list.begin(), list.end(), nullptr), list.end());
    componentsDirty_ = false;
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const auto& s) { return s->done; }),
                    routines_.end());
    invokes_.erase(
        std::remove_if(invokes_.begin(), invokes_.end(), [](const auto& e) { return e.cancelled; }),
        invokes_.end());
}

void World::ReplaceScene(std::string name, std::vector<std::unique_ptr<GameObject>> newRoots,
                         const Value& sceneValues) {
    std::vector<GameObject*> doomed;
    for (auto& root : roots_) {
        // Survival is decided per root: a surviving root keeps its whole tree, components and
        // callbacks included.
        if (!root->survives_) doomed.push_back(root.get());
    }
    unloading_ = true;
    // The whole old scene is torn down before any of these roots is erased, so its callbacks can
    // still reach each other's objects.
    for (GameObject* o : doomed) Teardown(*o);
    unloading_ = false;
    roots_.erase(std::remove_if(roots_.begin(), roots_.end(), [](const auto& r) { return !r->survives_; }),
                 roots_.end());
    CompactComponents();
    sceneName_ = std::move(name);
    // The systems learn the new scene's values after the old roots are gone and before the new
    // objects are attached and activated.
    for (std::size_t i = 0; i < systems_.size(); ++i) systems_[i]->SceneLoaded(sceneValues);
    std::vector<GameObject*> attached;
    for (auto& root : newRoots) {
        if (!root) continue;
        attached.push_back(root.get());
        roots_.push_back(std::move(root));
        AttachTree(*attached.back());
    }
    // Activation waits until all new roots are attached, so an Awake in the first root can find
    // objects of the last.
    for (GameObject* o : attached) o->RefreshActive(true);
}

void World::Clear() {
    std::vector<GameObject*> all;
    // Roots marked to survive are included here, unlike in ReplaceScene. The pointers are copied
    // because a callback may change roots_.
    for (auto& root : roots_) all.push_back(root.get());
    unloading_ = true;
    for (GameObject* o : all) Teardown(*o);
    unloading_ = false;
    roots_.clear();
    components_.clear();
    for (auto& list : callers_) list.clear();
    startQueue_.clear();
    pendingObjects_.clear();
    pendingComponents_.clear();
    delayedDestroys_.clear();
    invokes_.clear();
    componentsDirty_ = false;
}

// ---- routines --------------------------------------------------------------------------------------

RoutineHandle World::StartRoutine(Component& owner, Routine routine, const std::string& name) {
    if (!routine.IsValid()) return {};
    // From here the world owns the coroutine frame, so each way out has to store the handle or
    // destroy it.
    Routine::Handle handle = routine.Release();
    if (owner.destroyPending_ || !owner.gameObject_->activeInHierarchy_) {
        // A routine cannot run on an inactive object; the callers test this before starting one.
        LogOnce(LogLevel::Warning, "routine-inactive|" + owner.TypeName() + "|" + name,
                "cannot start routine " + (name.empty() ? std::string("(unnamed)") : name) + " on inactive " +
                    owner.Describe());
        handle.destroy();
        return {};
    }
    auto state = std::make_shared<detail::RoutineState>();
    state->handle = handle;
    state->owner = &owner;
    state->ownerToken = owner.Token();
    state->name = name;
    // Stored before the first resume, so a body that stops its owner's routines finds itself in
    // the list.
    routines_.push_back(state);
    // The body runs up to its first wait before the caller gets the handle back.
    Resume(state);
    return RoutineHandle(state);
}

void World::Resume(const std::shared_ptr<detail::RoutineState>& state) {
    // Destroying a coroutine while it executes is undefined; while this is set, StopRoutine just
    // leaves a request that is honoured below.
    state->running = true;
    // Drops the wait just served, so the next pass judges the routine by what this resume sets.
    state->handle.promise().wait = {};
    state->handle.resume();
    state->running = false;
    auto& promise = state->handle.promise();
    if (promise.failed) {
        // The body may have destroyed its own component, so the owner is named only while its
        // token lives.
        const Component* owner = state->ownerToken.expired() ? nullptr : state->owner;
        ReportError((owner != nullptr ? owner->TypeName() : std::string("?")) + " routine " + state->name,
                    promise.error);
    }
    if (state->handle.done() || state->stopRequested || promise.failed) {
        state->handle.destroy();
        state->handle = {};
        state->done = true;
        componentsDirty_ = true;
    }
}

void World::StopRoutine(const std::shared_ptr<detail::RoutineState>& state) {
    if (!state || state->done) return;
    if (state->running) {
        // A routine that stops itself ends when it next suspends.
        state->stopRequested = true;
        return;
    }
    state->handle.destroy();
    state->handle = {};
    state->done = true;
    componentsDirty_ = true;
}

void World::StopRoutines(const Component& owner, const std::string* name) {
    for (std::size_t i = 0; i < routines_.size(); ++i) {
        // The copy keeps the state alive if destroying a coroutine frame runs code that changes
        // the list. A null name matches all routines of the owner.
        auto state = routines_[i];
        if (state->done || state->owner != &owner) continue;
        if (name != nullptr && state->name != *name) continue;
        StopRoutine(state);
    }
}

void World::RunRoutines() {
    // Routines started during this pass have already run to their first wait and are not looked at
    // until the next one.
    const std::size_t count = routines_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copied because the resumed body may start another routine and make the vector
        // reallocate.
        auto state = routines_[i];
        if (state->done) continue;
        if (state->ownerToken.expired()) {
            StopRoutine(state);
            continue;
        }
        const auto& wait = state->handle.promise().wait;
        // A wait with afterFrame 10 is first considered in frame 11, whatever its kind.
        if (frameCount_ <= wait.afterFrame) continue;
        bool ready = true;
        switch (wait.kind) {
            case detail::RoutineWait::Kind::None:
            case detail::RoutineWait::Kind::Frame:
                break;
            case detail::RoutineWait::Kind::ScaledTime:
                ready = time_ + 1e-9 >= wait.until;
                break;
            case detail::RoutineWait::Kind::RealTime:
                ready = unscaledTime_ + 1e-9 >= wait.until;
                break;
            case detail::RoutineWait::Kind::Predicate:
                // The predicate runs outside the coroutine, so the promise would not record its
                // exception; it is reported here and ends the routine.
                try {
                    ready = wait.predicate();
                } catch (const std::exception& e) {
                    ReportError(state->owner->TypeName() + " routine " + state->name, e.what());
                    StopRoutine(state);
                    continue;
                }
                break;
        }
        if (ready) Resume(state);
    }
}

// ---- repeated calls --------------------------------------------------------------------------------

void World::AddInvoke(Component& owner, const std::string& method, float delay, float period,
                      bool repeating) {
    InvokeEntry e;
    e.owner = &owner;
    e.token = owner.Token();
    e.method = method;
    // A negative delay counts as 0. Scaled time is used, so the schedule stands still at a time
    // scale of 0.
    e.next = time_ + std::max(0.0f, delay);
    e.period = period;
    e.repeating = repeating;
    invokes_.push_back(std::move(e));
}

void World::CancelInvokes(const Component& owner, const std::string* method) {
    for (auto& e : invokes_) {
        if (e.owner == &owner && (method == nullptr || e.method == *method)) {
            // Marked rather than erased, because RunInvokes may be in the middle of the list when
            // a called method cancels.
            e.cancelled = true;
            componentsDirty_ = true;
        }
    }
}

bool World::IsInvoking(const Component& owner, const std::string& method) const {
    for (const auto& e : invokes_) {
        if (!e.cancelled && e.owner == &owner && e.method == method && !e.token.expired()) return true;
    }
    return false;
}

void World::RunInvokes() {
    if (timeScale_ <= 0.0f) return;
    // Calls added by a method during this pass wait for the next one. Entries are reached by index
    // throughout, since such an addition may reallocate the vector.
    const std::size_t count = invokes_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (invokes_[i].cancelled) continue;
        const auto token = invokes_[i].token.lock();
        if (!token || !token->alive) {
            invokes_[i].cancelled = true;
            componentsDirty_ = true;
            continue;
        }
        Component& owner = *invokes_[i].owner;
        // The entry stays in place while its object is inactive. The component's own enabled flag
        // is not consulted.
        if (owner.destroyPending_ || !owner.gameObject_->activeInHierarchy_) continue;
        if (time_ + 1e-9 < invokes_[i].next) continue;
        // Copied because the entry may move in memory during the call below.
        const std::string method = invokes_[i].method;
        if (invokes_[i].repeating && invokes_[i].period > 0.0f) {
            // One call per period: calls missed while the object was inactive (or in a long
            // frame) are not made up for in a burst; the schedule moves to its next slot.
            do {
                // With a period of 1, a next call at 2.0 and a time of 4.5, there is one call and
                // next becomes 5.0.
                invokes_[i].next += invokes_[i].period;
            } while (invokes_[i].next <= time_ + 1e-9);
        } else {
            // A repeating entry whose period is not positive also lands here and runs once; the
            // loop above would not end for it. Either way the entry is settled before the call, so
            // a cancel from inside the method holds.
            invokes_[i].cancelled = true;
            componentsDirty_ = true;
        }
        const MethodInfo* info = owner.typeInfo().FindMethod(method);
        if (info == nullptr) {
            ReportError(owner.TypeName(), "no method named " + method + " to invoke");
            continue;
        }
        // A routine method is started as a coroutine under its method name, instead of being
        // called directly.
        if (info->isRoutine) {
            Guard(owner, method.c_str(),
                  [&] { owner.StartCoroutine(info->routine(owner, nullptr), method); });
        } else {
            Guard(owner, method.c_str(), [&] { info->call(owner, nullptr); });
        }
    }
}

// ---- state dump ------------------------------------------------------------------------------------

namespace {
Value Vec(const Vector3& v) {
    return Value::MakeArray({Value(v.x), Value(v.y), Value(v.z)});
}
}  // namespace

// Lists objects in scene order, inactive ones included. Position and rotation are world values,
// whereas scale is the local one.
Value World::DumpState() const {
    Value out = Value::MakeArray();
    DumpContext dc;
    ForEachObject([&](GameObject& o) {
        Value entry = Value::MakeObject();
        entry.Set("path", o.Path());
        entry.Set("tag", o.tag());
        entry.Set("layer", o.layer());
        entry.Set("activeSelf", o.activeSelf());
        entry.Set("activeInHierarchy", o.activeInHierarchy());
        entry.Set("position", Vec(o.transform().position()));
        entry.Set("rotation", Vec(o.transform().eulerAngles()));
        entry.Set("scale", Vec(o.transform().localScale()));
        Value comps = Value::MakeArray();
        for (const auto& c : o.components()) {
            Value ce = Value::MakeObject();
            ce.Set("type", c->TypeName());
            ce.Set("enabled", c->enabled());
            ce.Set("fields", DumpFields(c.get(), c->typeInfo().fields, dc));
            comps.Push(std::move(ce));
        }
        entry.Set("components", std::move(comps));
        out.Push(std::move(entry));
        return true;
    });
    return out;
}

}  // namespace platform
