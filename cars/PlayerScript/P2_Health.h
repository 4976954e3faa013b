#pragma once
// Player two's car health: the twin of Health on the "_UI_P2" bar. It takes an enemy's ram whether
// or not the enemy's object is active, and player one's touch costs it 2 (player two's touch costs
// player one 1.5). maxVal is read by the two-player survival manager.
#include "cars/PlayerScript/PlayerHealth.h"

class P2_Health : public PlayerHealth {
public:
    Stats healthP2;
    int fragP2 = 10;
    float maxVal = 100.0f;
    platform::TemplateRef explosion;
    platform::TemplateRef prefab;
    int kill = 0;
    int dead = 0;

    static void Reflect(platform::Fields<P2_Health>& f) {
        f.field("healthP2", &P2_Health::healthP2)
            .field("fragP2", &P2_Health::fragP2)
            .field("maxVal", &P2_Health::maxVal)
            .field("explosion", &P2_Health::explosion)
            .field("prefab", &P2_Health::prefab)
            .field("kill", &P2_Health::kill)
            .field("dead", &P2_Health::dead);
    }

protected:
    FieldRefs Parts() override { return {healthP2, fragP2, kill, dead}; }
    const Rules& RamRules() const override;
};
