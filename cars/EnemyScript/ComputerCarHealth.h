#pragma once
// What the red and blue computer cars' health share (EnemyHealth, AllyHealth): an integer health
// refilled each time the component is enabled and changed only through ModifyHealth, which raises
// the percentage event for the car's bar and decides what a car at 0 does:
// - fallen off the arena (caduto): only switched off, in every mode;
// - in deathmatch (the car's driver says so): explosion and wreck, switched off for the mode
//   manager to bring back;
// - otherwise: explosion and wreck, and the car is destroyed, once (hasExploded guards the frames
//   until the destruction happens).
// A car without a driver to ask (a race opponent) is not in a deathmatch.
//
// Health arithmetic saturates at the int bounds, and ramming damage is bounded the same way: a
// divisor of 0 or a quotient outside the int range makes a ram at speed fatal and one at rest (or
// at a NaN speed) harmless. currentHealth is not capped at maxHealth: a respawn's +100 on a car
// at 80 gives 180.
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/render/Renderer.h"

/// An event with one float argument. It starts with an empty handler, as the game's event does,
/// so raising it never depends on a listener being there.
class HealthPctEvent {
public:
    using Handler = std::function<void(float)>;

    HealthPctEvent() {
        Add([](float) {});
    }
    /// Adds a handler; the number returned removes it.
    int Add(Handler handler);
    void Remove(int id);
    /// Calls the handlers in the order they were added; one removed meanwhile is skipped.
    void Invoke(float pct) const;
    std::size_t handlerCount() const { return handlers_.size(); }

private:
    struct Entry {
        int id = 0;
        Handler handler;
    };
    std::vector<Entry> handlers_;
    int nextId_ = 1;
};

class ComputerCarHealth : public platform::Component {
public:
    bool hasExploded = false;
    /// Explosion effect, removed after 1 s.
    platform::TemplateRef explosion;
    /// Wreck, removed after 2.5 s.
    platform::TemplateRef prefab;
    int maxHealth = 100;
    int currentHealth = 0;
    /// Ramming divisor.
    float frag = 1.0f;
    platform::Ref<platform::Renderer> currentR;
    /// Raised with currentHealth / maxHealth after every change.
    HealthPctEvent OnHealthPctChanged;

    void OnEnable() override { currentHealth = maxHealth; }

    /// Adds amount (negative for damage) and reacts; caduto: the car fell and is only switched off.
    void ModifyHealth(int amount, bool caduto);

    /// The health change of a ram by a car at speed (km/h): -speed / frag truncated toward zero,
    /// bounded as the header says.
    static int RamDamage(float speed, float frag, int currentHealth, int maxHealth);
    static int SaturatingAdd(int a, int b);

    static constexpr float kExplosionLife = 1.0f;
    static constexpr float kWreckLife = 2.5f;

protected:
    /// Whether the car's own driver reports a deathmatch; false when the car has no driver.
    virtual bool DriverSaysDeathMatch() const = 0;
    /// The kill credit of a knock-out in deathmatch (only the red side keeps one).
    virtual void CreditKnockOut() {}
    /// ModifyHealth with the ramming damage of a car at this speed.
    void TakeRam(float speed);

private:
    void Leave(const platform::TemplateRef& what, float life);
};
