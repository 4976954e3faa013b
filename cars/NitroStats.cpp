/*
 * Keeps the gauge's value within 0 and maxVal and mirrors it to the bar, if one is bound.
 */
#include "cars/NitroStats.h"

#include <algorithm>
#include <cmath>

void NitroStats::SetCurrentVal(float value) {
    if (!std::isnan(value)) currentVal = std::max(0.0f, std::min(value, maxVal));
    if (bar) bar->SetValue(currentVal);
}

void NitroStats::SetMaxVal(float value) {
    if (std::isnan(value)) return;
    maxVal = value;
    if (bar) bar->SetMaxValue(maxVal);
}

void NitroStats::Initialize() {
    // The maximum goes first because the bar divides by it in SetValue.
    if (bar) bar->SetMaxValue(maxVal);
    SetCurrentVal(currentVal);
}
