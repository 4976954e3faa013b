#pragma once
// The health pick-up. It is no item and takes no slot: a car below full health that drives
// through it is healed to the full at once.
// On every collider that enters its trigger:
// 1. Scene rule: unless the match object carries the single-player survival manager the
//    deathmatch flag is set (and never cleared). The two-player survival manager does not count,
//    so computer cars take health pick-ups there too.
// 2. Four separate tests, each made whatever the earlier ones did (there is no used flag):
//    player one's body with its car's Health below the maximum, player two's likewise with
//    P2_Health: the heal sound, the value set to its maximum, hidden; a red or blue computer car,
//    with the flag set, whose EnemyHealth / AllyHealth (on the collider's object or above it) is
//    below its maximum: ModifyHealth by what is missing, hidden, no sound.
// The heal sound is the audio1 of the health pick-up on the first object tagged "HealtBoost",
// played on this pick-up's own sound source. Hidden: the model and its shadow are switched off
// and the pick-up goes 1.2 s of game time after its first take; until then its trigger stays
// live and heals every car that meets its test.
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

class HealtBoost : public platform::Component {
public:
    /// Not used.
    platform::TemplateRef pickupEffect;
    /// The heal sound.
    platform::AudioClipRef audio1;
    /// The visible model and its shadow, switched off when the pick-up is taken.
    platform::Ref<platform::MeshRenderer> mesh;
    platform::Ref<platform::MeshRenderer> shadow;
    /// Set by the scene rule: computer cars may take it.
    bool isDeathMatch = false;

    void OnTriggerEnter(platform::Collider& other) override;

    /// Seconds of game time from the first take to the pick-up's removal.
    static constexpr float kRemovalDelay = 1.2f;

    static void Reflect(platform::Fields<HealtBoost>& f) {
        using C = HealtBoost;
        f.field("pickupEffect", &C::pickupEffect)
            .field("audio1", &C::audio1)
            .field("mesh", &C::mesh)
            .field("shadow", &C::shadow)
            .field("isDeathMatch", &C::isDeathMatch);
    }

private:
    void PlayHealSound();
    void Hide();
};
