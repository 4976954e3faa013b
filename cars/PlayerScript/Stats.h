#pragma once
// A player car's health value: the record held inside Health and P2_Health (full at 100), shown on
// the HUD's health bar. Weapons, pick-ups and mode managers write it through SetCurrentVal.
#include "cars/PlayerScript/BarScript.h"
#include "cars/PlayerScript/BarValue.h"
#include "platform/core/Reflection.h"

struct Stats : BarValue<BarScript, 100> {
    static void Reflect(platform::Fields<Stats>& f) {
        f.field("bar", &Stats::bar).field("maxVal", &Stats::maxVal).field("currentVal", &Stats::currentVal);
    }
};
