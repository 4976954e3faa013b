#pragma once
// Animation controllers: states with timed clips, named triggers, and events that call methods.
//
// Design decisions:
// - Everything an animator does is data: its states, their clips (tracks of keyframed local
//   position, rotation or scale of the object or of a child found by path) and their events are
//   stored fields, so a scene or a template defines a door's animation and copies carry it.
// - The world's AnimatorSystem advances every active, enabled animator once per frame in LateFrame,
//   by the scaled frame time times `speed`. Speed 0 (or a time scale of 0) holds it; switching the
//   component off freezes it where it is, and switching it back on goes on from there (nothing is
//   reset).
// - A frame of an animator: the clip time moves on and the events passed are called; then at most
//   one transition of the current state is taken (the first, in list order, whose trigger is set
//   and whose exit time is reached; taking it uses up its trigger; a transition with neither is
//   taken at once); then the tracks are posed. A state begins at clip time 0 in the frame it is
//   entered, where its events at time 0 are called, and counts time from the next frame on (game
//   time read during a frame already includes that frame).
// - Triggers stay set until a transition uses them or ResetTrigger clears them.
// - An event is called once each time the clip time reaches it (once per loop in a looping clip),
//   in time order, on every component of the animator's object that has a method of that name
//   (methods registered with Reflect's .method; disabled components included). When an event
//   switches the animator off, or changes its state, the frame stops at that event: the clip rests
//   at the event's time, and later events wait until it goes on. An exception from an event is
//   logged once and the next component or event still runs.
// - A non-looping clip stops at its end and holds its last pose. Event times are clamped to the
//   clip; keys are expected in time order and are interpolated linearly (rotations by slerp).
// - Faults in the data (a missing child, an unknown property, a transition to an unknown state, an
//   event nobody answers) are logged once and skipped, never fatal.
//
// In a scene or template file (absent keys keep their defaults):
//   {"type": "Animator", "fields": {"defaultState": "Closed", "speed": 1, "states": [
//     {"name": "Closed", "clip": {"name": "Door_Closed"},
//      "transitions": [{"trigger": "OpenDoor", "to": "Door_Open"}]},
//     {"name": "Door_Open", "clip": {"name": "Door_Open", "length": 1.5, "loop": false,
//        "tracks": [{"path": "Panel", "property": "localPosition",
//                    "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1.5, "value": [0, 3, 0]}]}],
//        "events": [{"time": 1.5, "function": "PauseAnimatorEvent"}]},
//      "transitions": [{"to": "Closed", "hasExitTime": true, "exitTime": 3}]}]}}
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Value.h"
#include "platform/core/World.h"

namespace platform {

/// One key of a track: a value at a time. Rotations are Euler angles in degrees.
struct AnimationKeyframe {
    float time = 0.0f;
    Vector3 value{0.0f};
    static void Reflect(Fields<AnimationKeyframe>& f) {
        f.field("time", &AnimationKeyframe::time).field("value", &AnimationKeyframe::value);
    }
};

/// Keyframes of one property of one object: "localPosition", "localRotation" or "localScale".
struct AnimationTrack {
    std::string path;  ///< the object below the animator's ("Door/Panel"); empty: the animator's own
    std::string property = "localPosition";
    std::vector<AnimationKeyframe> keys;
    static void Reflect(Fields<AnimationTrack>& f) {
        f.field("path", &AnimationTrack::path)
            .field("property", &AnimationTrack::property)
            .field("keys", &AnimationTrack::keys);
    }
};

/// A method called by name when the clip reaches a time.
struct AnimationEvent {
    float time = 0.0f;
    std::string function;
    Value argument;  ///< passed to the method when set: a string, a number or a bool
    static void Reflect(Fields<AnimationEvent>& f) {
        f.field("time", &AnimationEvent::time)
            .field("function", &AnimationEvent::function)
            .field("argument", &AnimationEvent::argument);
    }
};

struct AnimationClip {
    std::string name;
    float length = 0.0f;  ///< seconds
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;
    static void Reflect(Fields<AnimationClip>& f) {
        f.field("name", &AnimationClip::name)
            .field("length", &AnimationClip::length)
            .field("loop", &AnimationClip::loop)
            .field("tracks", &AnimationClip::tracks)
            .field("events", &AnimationClip::events);
    }
};

/// A way out of a state: on a trigger (empty: none needed), at an exit time (when hasExitTime).
struct AnimatorTransition {
    std::string trigger;
    std::string to;
    bool hasExitTime = false;
    float exitTime = 1.0f;  ///< in clip lengths since the state began (1: the end of the first run)
    static void Reflect(Fields<AnimatorTransition>& f) {
        f.field("trigger", &AnimatorTransition::trigger)
            .field("to", &AnimatorTransition::to)
            .field("hasExitTime", &AnimatorTransition::hasExitTime)
            .field("exitTime", &AnimatorTransition::exitTime);
    }
};

struct AnimatorState {
    std::string name;
    AnimationClip clip;
    std::vector<AnimatorTransition> transitions;
    static void Reflect(Fields<AnimatorState>& f) {
        f.field("name", &AnimatorState::name)
            .field("clip", &AnimatorState::clip)
            .field("transitions", &AnimatorState::transitions);
    }
};

class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    std::string defaultState;  ///< the state it begins in; empty: the first
    float speed = 1.0f;        ///< clip time per second of game time; 0 holds (negative counts as 0)

    /// Sets a trigger; it stays set until a transition uses it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }
    /// Goes to a state at once, from its beginning; logged and ignored when there is none.
    void Play(const std::string& state);

    /// The current state's name; empty before the first frame.
    std::string currentState() const;
    /// Seconds into the current state's clip (within the current loop).
    float stateTime() const { return time_; }
    /// Clip lengths run since the state began (1.5: half-way through a second loop, or half a
    /// length after a non-looping clip ended).
    float normalizedTime() const;

    void Awake() override;

    static void Reflect(Fields<Animator>& f) {
        f.field("states", &Animator::states)
            .field("defaultState", &Animator::defaultState)
            .field("speed", &Animator::speed)
            .property("currentState", [](const Animator& a) { return a.currentState(); })
            .property("stateTime", [](const Animator& a) { return a.stateTime(); })
            .method("SetTrigger", &Animator::SetTrigger)
            .method("ResetTrigger", &Animator::ResetTrigger)
            .method("Play", &Animator::Play);
    }

private:
    friend class AnimatorSystem;
    /// One frame of dt seconds of game time; frame is the world's frame count.
    void Advance(float dt, std::int64_t frame);
    int FindState(const std::string& name) const;
    void Enter(int index);
    void SortEvents();
    bool TakeTransition();
    /// Moves the clip time on by amount, calling the events passed; false when an event stopped it.
    bool RunClip(float amount);
    /// Calls the event on every component that has its method; false when the frame must stop.
    bool CallEvent(const AnimationEvent& event);
    void Pose();
    std::string Where() const;

    std::set<std::string> triggers_;
    int current_ = -1;
    float time_ = 0.0f;               // seconds into the clip, in this loop
    float overrun_ = 0.0f;            // seconds a non-looping clip has been held at its end
    int loops_ = 0;                   // finished loops since the state began
    std::size_t nextEvent_ = 0;       // index into order_ of the next event due in this loop
    std::vector<std::size_t> order_;  // the clip's events in time order
    std::uint64_t entered_ = 0;       // counts state entries, so an event that changes state is noticed
    std::int64_t enteredFrame_ = -1;  // the world frame in which the current state began
    bool posePending_ = false;
};

/// Drives the animators of one world; made when the first animator wakes.
class AnimatorSystem : public WorldSystem {
public:
    void LateFrame() override;
    void Register(Animator& animator);

private:
    std::vector<Ref<Animator>> animators_;
};

}  // namespace platform
