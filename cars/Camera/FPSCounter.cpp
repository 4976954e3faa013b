/*
 * Turns each frame's real duration into a whole rate and writes it to the label.
 */
#include "cars/Camera/FPSCounter.h"

#include <cmath>
#include <limits>
#include <string>

#include "platform/core/Time.h"

using namespace platform;

int FPSCounter::FrameRate(float unscaledDelta) {
    // Written as a negation so that NaN, which fails every comparison, also returns 0.
    if (!(unscaledDelta > 0.0f) || !std::isfinite(unscaledDelta)) return 0;
    const double rate = 1.0 / static_cast<double>(unscaledDelta);
    // Converting a double beyond int's range is undefined, so the rate is capped first.
    if (rate >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    return static_cast<int>(rate);
}

void FPSCounter::Update() {
    avgFrameRate = FrameRate(Time::unscaledDeltaTime());
    display_Text->text = std::to_string(avgFrameRate) + " FPS";
}

CARCOMBAT_COMPONENT(FPSCounter);
