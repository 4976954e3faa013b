#pragma once
// A player car's health value: the record held inside Health and P2_Health. Every write goes
// through CurrentVal, which keeps the value within 0..maxVal and redraws the bound HUD bar, so
// weapons, pick-ups and mode managers never have to clamp for themselves.
//
// A write of NaN is refused (the value stays as it was): nothing downstream, neither the death
// test of the mode managers nor the bar, has a meaning for it. Without a bar (a car started in a
// scene with no HUD) the value still works; there is simply nothing to redraw.
#include "cars/PlayerScript/BarScript.h"
#include "platform/core/Reflection.h"

struct Stats {
    /// The HUD bar that shows this value; set when the health component starts.
    platform::Ref<BarScript> bar;
    float maxVal = 100.0f;
    float currentVal = 100.0f;

    float CurrentVal() const { return currentVal; }
    /// Stores the value clamped to 0..maxVal and shows it on the bar.
    void SetCurrentVal(float value);
    float MaxVal() const { return maxVal; }
    /// Sets the maximum and the bar's MaxValue; the current value is not re-clamped until the
    /// next write.
    void SetMaxVal(float value);
    /// Re-applies both values to the bar: MaxValue, then the current value (clamped).
    void Initialize();

    static void Reflect(platform::Fields<Stats>& f) {
        f.field("bar", &Stats::bar).field("maxVal", &Stats::maxVal).field("currentVal", &Stats::currentVal);
    }
};
