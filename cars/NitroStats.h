#pragma once
// A rear wheel's nitro gauge: the record held inside NitroSystem and NitroSystemP2. Every write
// goes through CurrentVal, which keeps the value within 0..maxVal and moves the bound HUD bar, so
// the per-frame gains and drains never have to clamp for themselves.
//
// A write of NaN is refused (the value stays as it was). Without a bar (a car started in a scene
// with no HUD) the gauge still works; there is simply nothing to redraw.
#include "cars/NitroScript.h"
#include "platform/core/Reflection.h"

struct NitroStats {
    /// The HUD bar that shows this gauge; set when the nitro component is enabled.
    platform::Ref<NitroScript> bar;
    float maxVal = 100.0f;
    float currentVal = 0.0f;

    float CurrentVal() const { return currentVal; }
    /// Stores the value clamped to 0..maxVal and shows it on the bar.
    void SetCurrentVal(float value);
    float MaxVal() const { return maxVal; }
    /// Sets the maximum and the bar's MaxValue; the current value is not re-clamped until the
    /// next write.
    void SetMaxVal(float value);
    /// Re-applies both values to the bar: MaxValue, then the current value (clamped).
    void Initialize();

    static void Reflect(platform::Fields<NitroStats>& f) {
        f.field("bar", &NitroStats::bar)
            .field("maxVal", &NitroStats::maxVal)
            .field("currentVal", &NitroStats::currentVal);
    }
};
