#pragma once
// A garage door worked by an animation controller on the same object. Enemy cars entering the
// door's trigger set "OpenDoor" (in the single-player deathmatch every car does; the two-player
// deathmatch does not count); an event in the opening clip calls PauseAnimatorEvent, which holds
// the door where it is, and any collider leaving the trigger lets the animation go on.
#include "platform/core/Component.h"
#include "platform/fx/Animator.h"
#include "platform/physics/Collider.h"

class Garage : public platform::Component {
public:
    void Start() override;
    void OnTriggerEnter(platform::Collider& other) override;
    void OnTriggerExit(platform::Collider& other) override;

    /// Reached by the door's animation: freezes the door.
    void PauseAnimatorEvent();

    static constexpr const char* kOpenDoor = "OpenDoor";

    static void Reflect(platform::Fields<Garage>& f) {
        f.property("_animator", [](const Garage& g) { return g._animator; })
            .property("deathMatch", [](const Garage& g) { return g.deathMatch; })
            .method("PauseAnimatorEvent", &Garage::PauseAnimatorEvent);
    }

private:
    platform::Ref<platform::Animator> _animator;
    bool deathMatch = false;
};
