#pragma once
// A value kept within 0..maxVal and shown on a HUD bar: what a player car's health (Stats) and a
// rear wheel's nitro gauge (NitroStats) have in common. Every write goes through SetCurrentVal,
// which clamps and redraws the bound bar, so no caller has to clamp for itself.
//
// A write of NaN is refused (the value stays as it was). Without a bar (a car started in a scene
// with no HUD) the value still works; there is simply nothing to redraw.
#include <algorithm>
#include <cmath>

#include "platform/core/Object.h"

template <class Bar, int kInitialValue>
struct BarValue {
    /// The HUD bar that shows this value; set when the owning component binds its HUD.
    platform::Ref<Bar> bar;
    float maxVal = 100.0f;
    float currentVal = static_cast<float>(kInitialValue);

    float CurrentVal() const { return currentVal; }
    /// Stores the value clamped to 0..maxVal and shows it on the bar.
    void SetCurrentVal(float value) {
        if (!std::isnan(value)) currentVal = std::max(0.0f, std::min(value, maxVal));
        if (bar) bar->SetValue(currentVal);
    }
    float MaxVal() const { return maxVal; }
    /// Sets the maximum and the bar's MaxValue; the current value is not re-clamped until the
    /// next write.
    void SetMaxVal(float value) {
        if (std::isnan(value)) return;
        maxVal = value;
        if (bar) bar->SetMaxValue(maxVal);
    }
    /// Re-applies both values to the bar: MaxValue, then the current value (clamped).
    void Initialize() {
        if (bar) bar->SetMaxValue(maxVal);
        SetCurrentVal(currentVal);
    }
};
