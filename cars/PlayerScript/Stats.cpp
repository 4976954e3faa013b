/*
 * Clamps the health value and passes it on to the bar, if one is bound.
 */
#include "cars/PlayerScript/Stats.h"

#include <algorithm>
#include <cmath>

void Stats::SetCurrentVal(float value) {
    if (!std::isnan(value)) currentVal = std::max(0.0f, std::min(value, maxVal));
    if (bar) bar->SetValue(currentVal);
}

void Stats::SetMaxVal(float value) {
    if (std::isnan(value)) return;
    maxVal = value;
    if (bar) bar->SetMaxValue(maxVal);
}

void Stats::Initialize() {
    // The maximum goes first because the bar divides by it.
    if (bar) bar->SetMaxValue(maxVal);
    SetCurrentVal(currentVal);
}
