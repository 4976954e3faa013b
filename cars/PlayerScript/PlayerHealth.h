#pragma once
// What player one's Health and player two's P2_Health share: the start-up that binds the value to
// the player's HUD bar, and the ramming rules, which the twins apply with their own tags and costs.
// The twins keep their own field names and order; they hand their fields to the shared code.
//
// Ramming damage comes from the other car only: an enemy that hits the player costs the enemy's
// speed / (frag x -1.5), whatever the player's own speed. A divisor of 0, or a speed so large that
// the quotient leaves the int range, makes a ram at speed a fatal hit and a ram at rest (or at a
// NaN speed) none.
#include "cars/PlayerScript/Stats.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"

class PlayerHealth : public platform::Component {
public:
    /// The health value (`health` or `healthP2`).
    Stats& value() { return Parts().value; }
    /// The kills credited in deathmatch (`kill`).
    int& kills() { return Parts().kill; }

    void Start() override;
    void OnCollisionEnter(const platform::Collision& collision) override;

    /// The change of health when an enemy at speed (km/h) rams a player whose divisor is frag.
    static float EnemyRamChange(float speed, int frag, const Stats& value);
    /// The player health on a car, when the car is a player's (null for any other object).
    static PlayerHealth* OfCar(platform::GameObject* car);

protected:
    struct FieldRefs {
        Stats& value;
        int& frag;
        int& kill;
        int& dead;
    };
    struct Rules {
        /// The HUD root whose "Mask" shows this player's health.
        const char* hud;
        /// Player one takes an enemy's ram only while the enemy's object is active.
        bool enemyRamNeedsActiveOther;
        /// The other player's body collider and what its touch costs.
        const char* otherPlayerBody;
        float otherPlayerTouch;
    };
    virtual FieldRefs Parts() = 0;
    virtual const Rules& RamRules() const = 0;
};
