#pragma once
// Destructible scenery: a crate, a sign, a fence. Cars that run into its trigger take away health
// by their speed (km/h over frag), and player cars lose 1.5 themselves; blasts reach it through
// ModifyHealth. At 0 it breaks once: its look and every collider go off, a debris copy appears
// at its pose for 3 s, and 7 s of game time later it comes back with full health, growing from
// scale 0 toward 1 by scalingRate a second.
//
// Ramming damage is bounded as a computer car's is: a divisor of 0, or a quotient beyond the int
// range, breaks the prop under a car at speed and leaves it alone under one at rest (or at a NaN
// speed); health saturates at the int bounds.
//
// The contact tests are independent of each other, so a car whose root and body both carry a
// computer car's tag counts twice. Nothing in the game listens to OnHealthPctChanged.
#include <vector>

#include "cars/EnemyScript/ComputerCarHealth.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

class ObjectHitEffect : public platform::Component {
public:
    /// Hit by a car since it was last whole.
    bool colpito = false;
    bool morto = false;
    /// Growing back toward full scale.
    bool respawning = false;
    /// The debris made when it breaks, removed after 3 s.
    platform::TemplateRef prefabDistrutto;
    platform::Ref<platform::GameObject> effettoParticellare;
    /// The scale the regrowth moves toward.
    platform::Vector3 scale{0.0f};
    /// Share of the remaining way to full scale covered per second of regrowth.
    float scalingRate = 0.0f;
    /// Gathered when the prop breaks, switched back on when it regrows.
    std::vector<platform::Ref<platform::Collider>> collideri;
    int maxHealth = 0;
    /// Ramming divisor.
    float frag = 1.0f;
    int currentHealth = 0;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(platform::Collider& other) override;

    /// Adds amount (negative for damage); the prop breaks at 0 or below, once until it regrows.
    void ModifyHealth(int amount);
    /// The regrowth: waits 7 s, then brings the prop back at scale 0 with full health.
    platform::Routine Rispawna();

    int AddOnHealthPctChanged(HealthPctEvent::Handler handler) { return OnHealthPctChanged.Add(handler); }
    void RemoveOnHealthPctChanged(int id) { OnHealthPctChanged.Remove(id); }

    static constexpr float kDebrisLife = 3.0f;
    static constexpr float kRegrowDelay = 7.0f;
    /// Health a player car loses on each contact.
    static constexpr float kPlayerScrape = 1.5f;
    /// The regrowth stops once the y scale is past this.
    static constexpr float kGrownScale = 0.99f;

    static void Reflect(platform::Fields<ObjectHitEffect>& f) {
        using C = ObjectHitEffect;
        f.field("colpito", &C::colpito)
            .field("morto", &C::morto)
            .field("respawning", &C::respawning)
            .field("prefabDistrutto", &C::prefabDistrutto)
            .field("effettoParticellare", &C::effettoParticellare)
            .field("scale", &C::scale)
            .field("scalingRate", &C::scalingRate)
            .field("collideri", &C::collideri)
            .field("maxHealth", &C::maxHealth)
            .field("frag", &C::frag)
            .field("currentHealth", &C::currentHealth)
            .property("hasExploded", [](const C& c) { return c.hasExploded; })
            .method("ModifyHealth", &C::ModifyHealth)
            .method("Rispawna", &C::Rispawna);
    }

private:
    void TakeRam(float speed);
    void Break();

    bool hasExploded = false;
    HealthPctEvent OnHealthPctChanged;
};
