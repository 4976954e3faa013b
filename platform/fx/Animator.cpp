/*
 * Plays keyframed clips on an object and its children, calling methods by name along the way and
 * changing state on triggers and exit times. Once per frame the system has each active animator
 * Advance: RunClip moves the clip time, TakeTransition may change the state, and Pose writes the
 * transforms. States begin only through Enter, which resets the clock, the loop count and the
 * event cursor together. Event methods may call back into the animator or edit its data, so the
 * code reads the clip again after each call and ends the frame when the state was changed.
 */
#include "platform/fx/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace platform {

CARCOMBAT_COMPONENT(Animator);

namespace {

// A looping clip far shorter than a frame would loop thousands of times; past this many loops in
// one frame the rest is skipped (its events are not called for every skipped loop).
constexpr int kMaxLoopsPerFrame = 64;
// Frame times are floats: fifty frames of 0.02 s fall a hair short of 1 s. A clip time this close
// to an event or to the clip's end counts as there, so both come on the frame the clock says.
constexpr float kTimeTolerance = 1e-5f;

// An event at 2 s in a 1.5 s clip is due at 1.5 s, a negative one at 0.
float EventTime(const AnimationEvent& event, float length) {
    return std::clamp(event.time, 0.0f, length);
}

// keys must not be empty. Besides the value it returns the key before t and the share of the way
// to the next, which Pose needs for rotations. Keys at 0 and 1.5 s with t = 0.5 give segment 0 and
// share 1/3; at or beyond either end the share is 0.
Vector3 SampleVector(const std::vector<AnimationKeyframe>& keys, float t, std::size_t& segment,
                     float& share) {
    segment = 0;
    share = 0.0f;
    if (t <= keys.front().time) return keys.front().value;
    if (t >= keys.back().time) {
        segment = keys.size() - 1;
        return keys.back().value;
    }
    // t lies before the last key here, so the search stops early enough for keys[i + 1] to exist.
    std::size_t i = 0;
    while (i + 1 < keys.size() && keys[i + 1].time <= t) ++i;
    const float span = keys[i + 1].time - keys[i].time;
    segment = i;
    share = span > 0.0f ? (t - keys[i].time) / span : 1.0f;
    return keys[i].value + (keys[i + 1].value - keys[i].value) * share;
}

}  // namespace

void Animator::Awake() {
    if (World* world = gameObject().world()) world->GetOrAddSystem<AnimatorSystem>().Register(*this);
}

std::string Animator::Where() const {
    return gameObject().Path();
}

void Animator::SetTrigger(const std::string& name) {
    // Stored before the search, so a trigger that no transition uses yet is still set despite the
    // warning.
    triggers_.insert(name);
    for (const auto& state : states) {
        for (const auto& transition : state.transitions) {
            if (transition.trigger == name) return;
        }
    }
    LogOnce(LogLevel::Warning, "Animator.SetTrigger|" + Where() + "|" + name,
            "animator on " + Where() + ": no transition uses the trigger '" + name + "'");
}

void Animator::ResetTrigger(const std::string& name) {
    triggers_.erase(name);
}

void Animator::Play(const std::string& state) {
    const int index = FindState(state);
    if (index < 0) {
        LogOnce(LogLevel::Warning, "Animator.Play|" + Where() + "|" + state,
                "animator on " + Where() + ": no state named '" + state + "'");
        return;
    }
    Enter(index);
}

std::string Animator::currentState() const {
    return current_ >= 0 && current_ < static_cast<int>(states.size())
               ? states[static_cast<std::size_t>(current_)].name
               : std::string();
}

float Animator::normalizedTime() const {
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) return 0.0f;
    const float length = states[static_cast<std::size_t>(current_)].clip.length;
    // A clip without length is at its end as soon as it begins.
    if (length <= 0.0f) return 1.0f;
    // A non-looping 1.5 s clip held for 3 s past its end gives (1.5 + 3) / 1.5 = 3, so exit times
    // above 1 can be reached without looping.
    return static_cast<float>(loops_) + (time_ + overrun_) / length;
}

int Animator::FindState(const std::string& name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) return static_cast<int>(i);
    }
    return -1;
}

void Animator::Enter(int index) {
    current_ = index;
    time_ = 0.0f;
    overrun_ = 0.0f;
    loops_ = 0;
    // Counted even when the same state is entered again, which lets CallEvent notice a restart.
    ++entered_;
    const World* world = gameObject().world() != nullptr ? gameObject().world() : World::CurrentOrNull();
    enteredFrame_ = world != nullptr ? world->frameCount() : 0;
    posePending_ = true;
    SortEvents();
    nextEvent_ = 0;
}

// Sorts indices and leaves the clip's own list as it is. The stable sort keeps events of equal
// time in list order, and clamping the times later cannot change that order.
void Animator::SortEvents() {
    const auto& events = states[static_cast<std::size_t>(current_)].clip.events;
    order_.resize(events.size());
    for (std::size_t i = 0; i < order_.size(); ++i) order_[i] = i;
    std::stable_sort(order_.begin(), order_.end(),
                     [&](std::size_t a, std::size_t b) { return events[a].time < events[b].time; });
}

void Animator::Advance(float dt, std::int64_t frame) {
    if (states.empty()) return;
    if (current_ < 0 || current_ >= static_cast<int>(states.size())) {
        int start = defaultState.empty() ? 0 : FindState(defaultState);
        if (start < 0) {
            LogOnce(
                LogLevel::Warning, "Animator.defaultState|" + Where(),
                "animator on " + Where() + ": no state named '" + defaultState + "'; starting in the first");
            start = 0;
        }
        Enter(start);
    }
    // A state entered earlier in this same frame gets no time yet, so its clip starts at 0 and not
    // one frame in.
    const float amount = enteredFrame_ == frame ? 0.0f : dt * std::max(0.0f, speed);
    if (!RunClip(amount)) return;
    // The new state begins at clip time 0 in this frame: its events at 0 are due now.
    if (TakeTransition() && !RunClip(0.0f)) return;
    if (posePending_) Pose();
}

// Takes the first usable transition in list order. One with an unknown target is passed over
// before its trigger is erased, so a later transition can still use that trigger.
bool Animator::TakeTransition() {
    const AnimatorState& state = states[static_cast<std::size_t>(current_)];
    for (const AnimatorTransition& transition : state.transitions) {
        if (!transition.trigger.empty() && !IsTriggerSet(transition.trigger)) continue;
        if (transition.hasExitTime && normalizedTime() + kTimeTolerance < transition.exitTime) continue;
        const int to = FindState(transition.to);
        if (to < 0) {
            LogOnce(LogLevel::Warning, "Animator.transition|" + Where() + "|" + transition.to,
                    "animator on " + Where() + ": transition from '" + state.name + "' to unknown state '" +
                        transition.to + "'");
            continue;
        }
        if (!transition.trigger.empty()) triggers_.erase(transition.trigger);
        Enter(to);
        return true;
    }
    return false;
}

bool Animator::RunClip(float amount) {
    const std::size_t state = static_cast<std::size_t>(current_);
    if (order_.size() != states[state].clip.events.size()) {
        // The event list was changed while the state ran: order it again from the time reached.
        SortEvents();
        const auto& events = states[state].clip.events;
        nextEvent_ = 0;
        while (nextEvent_ < order_.size() && events[order_[nextEvent_]].time <= time_) ++nextEvent_;
    }
    float target = time_ + amount;
    int loopsThisFrame = 0;
    for (;;) {
        float length = std::max(0.0f, states[state].clip.length);
        // Snapping to the end makes a looping clip wrap in this frame and a non-looping one finish
        // in it.
        if (target < length && length - target < kTimeTolerance) target = length;
        const float end = std::min(target, length) + kTimeTolerance;
        while (nextEvent_ < order_.size()) {
            // Read afresh each time and copied: the method called may change the animator's data.
            const auto& events = states[state].clip.events;
            // A method called earlier in this pass may have shortened the list, leaving order_
            // with indices past its end.
            if (order_[nextEvent_] >= events.size()) break;
            const AnimationEvent event = events[order_[nextEvent_]];
            const float at = EventTime(event, length);
            if (at > end) break;
            // Moved on before the call: an event that stops the frame is then not repeated on
            // resuming, and the cursor that Enter resets for a new state is not pushed past its
            // first event.
            ++nextEvent_;
            // The method called sees the event's own time in stateTime, not the frame's target.
            time_ = at;
            posePending_ = true;
            if (!CallEvent(event)) {
                // After a change of state this poses the start of the new one. The range check
                // covers a method that shortened the list of states.
                if (current_ >= 0 && current_ < static_cast<int>(states.size())) Pose();
                return false;
            }
        }
        length = std::max(0.0f, states[state].clip.length);
        // A clip without length must stop here even when looping, as wrapping would take nothing
        // off target and fmod would divide by zero.
        if (!states[state].clip.loop || length <= 0.0f || target < length) {
            // Never behind an event just called a hair early.
            const float reached = std::max(std::min(target, length), time_);
            // A 1.5 s clip at 1.4 with amount 0.3 rests at 1.5 with 0.2 overrun; the next 0.3
            // raises that to 0.5.
            if (target > length) overrun_ += target - length;
            // A clip held at its end no longer changes time_, so its pose is not written again
            // each frame.
            if (reached != time_) posePending_ = true;
            time_ = reached;
            return true;
        }
        target -= length;
        ++loops_;
        time_ = 0.0f;
        nextEvent_ = 0;
        posePending_ = true;
        // What remains falls below one length, so the next pass is the last.
        if (++loopsThisFrame >= kMaxLoopsPerFrame) target = std::fmod(target, length);
    }
}

bool Animator::CallEvent(const AnimationEvent& event) {
    // Collected first and held as Refs, because a method called may add or remove components; a
    // receiver gone by its turn is skipped.
    std::vector<Ref<Component>> receivers;
    for (const auto& component : gameObject().components()) {
        if (component->typeInfo().FindMethod(event.function) != nullptr)
            receivers.emplace_back(component.get());
    }
    if (receivers.empty()) {
        LogOnce(
            LogLevel::Warning, "Animator.event|" + Where() + "|" + event.function,
            "animator on " + Where() + ": no component has a method '" + event.function + "' for an event");
    }
    const std::uint64_t entered = entered_;
    const Value* argument = event.argument.IsNull() ? nullptr : &event.argument;
    World* world = gameObject().world();
    World& guard = world != nullptr ? *world : World::Current();
    for (const auto& receiver : receivers) {
        if (Component* c = receiver.Get()) {
            guard.Guard(*c, event.function.c_str(), [&] { c->SendMessage(event.function, argument); });
        }
    }
    // Checked after all receivers ran, so one that switches the animator off does not keep the
    // event from the others.
    return entered_ == entered && isActiveAndEnabled() && current_ < static_cast<int>(states.size());
}

// current_ must be a valid index. Faulty tracks are skipped one by one and the rest are still
// posed.
void Animator::Pose() {
    posePending_ = false;
    const AnimationClip& clip = states[static_cast<std::size_t>(current_)].clip;
    for (const AnimationTrack& track : clip.tracks) {
        if (track.keys.empty()) continue;
        Transform* target = track.path.empty() ? &transform() : transform().Find(track.path);
        if (target == nullptr) {
            LogOnce(LogLevel::Warning, "Animator.path|" + Where() + "|" + track.path,
                    "animator on " + Where() + ": clip '" + clip.name + "' animates '" + track.path +
                        "', which is not below it");
            continue;
        }
        std::size_t segment = 0;
        float share = 0.0f;
        const Vector3 value = SampleVector(track.keys, time_, segment, share);
        if (track.property == "localPosition") {
            target->SetLocalPosition(value);
        } else if (track.property == "localScale") {
            target->SetLocalScale(value);
        } else if (track.property == "localRotation") {
            // Rotations turn the short way between keys rather than blending the angles.
            if (segment + 1 < track.keys.size() && share > 0.0f) {
                // Halfway from 350 to 10 degrees this gives 0, where the blended value would be
                // 180.
                target->SetLocalRotation(math::Slerp(math::Euler(track.keys[segment].value),
                                                     math::Euler(track.keys[segment + 1].value), share));
            } else {
                // Here value is exactly one key's angles, so there is nothing to blend.
                target->SetLocalRotation(math::Euler(value));
            }
        } else {
            LogOnce(LogLevel::Warning, "Animator.property|" + Where() + "|" + track.property,
                    "animator on " + Where() + ": clip '" + clip.name + "' animates unknown property '" +
                        track.property + "'");
        }
    }
}

void AnimatorSystem::Register(Animator& animator) {
    for (const auto& existing : animators_) {
        // A second entry would advance the animator twice per frame.
        if (existing.Get() == &animator) return;
    }
    animators_.emplace_back(animator);
}

void AnimatorSystem::LateFrame() {
    World& world = World::Current();
    const float dt = world.deltaTime();
    // By index: an event may add an animator (which then first runs next frame).
    const std::size_t count = animators_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Animator* animator = animators_[i].Get();
        // Skipped but kept in the list, so it goes on once it is active again.
        if (animator == nullptr || !animator->isActiveAndEnabled()) continue;
        world.Guard(*animator, "LateFrame", [&] { animator->Advance(dt, world.frameCount()); });
    }
    // Removed after the loop, since erasing inside it would shift the indices still to be visited.
    std::erase_if(animators_, [](const auto& ref) { return !ref.IsSet(); });
}

}  // namespace platform
