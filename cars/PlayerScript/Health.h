#pragma once
// Player one's car health: a Stats value on the "_UI" bar, the ramming divisor, and the kill and
// death counts of deathmatch. The explosion and wreck templates are for the mode managers, which
// decide when the player is dead.
#include "cars/PlayerScript/PlayerHealth.h"

class Health : public PlayerHealth {
public:
    Stats health;
    int frag = 10;
    int kill = 0;
    int dead = 0;
    platform::TemplateRef explosion;
    platform::TemplateRef prefab;

    static void Reflect(platform::Fields<Health>& f) {
        f.field("health", &Health::health)
            .field("frag", &Health::frag)
            .field("kill", &Health::kill)
            .field("dead", &Health::dead)
            .field("explosion", &Health::explosion)
            .field("prefab", &Health::prefab);
    }

protected:
    FieldRefs Parts() override { return {health, frag, kill, dead}; }
    const Rules& RamRules() const override;
};
