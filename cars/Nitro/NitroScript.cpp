/*
 * Eases a filled image toward the fraction that SetValue last stored, so a sudden change is drawn
 * over several frames.
 */
#include "cars/Nitro/NitroScript.h"

#include <cmath>

#include "cars/PlayerScript/BarScript.h"
#include "platform/core/Math.h"
#include "platform/core/Time.h"

using namespace platform;

void NitroScript::SetValue(float value) {
    const float fraction = value / maxValue_;
    // A bar of no size (MaxValue 0) reads as full for any positive value and empty otherwise.
    fillAmount = std::isfinite(fraction) ? fraction : (value > 0.0f ? 1.0f : 0.0f);
}

float NitroScript::Map(float value, float inMin, float inMax, float outMin, float outMax) {
    return BarScript::Map(value, inMin, inMax, outMin, outMax);
}

void NitroScript::Update() {
    if (!content) return;
    const float fill = content->fillAmount();
    if (fillAmount == fill) return;
    // The clamp stops a long frame from overshooting the target. At 0.02 s and lerpSpeed 5 the
    // step is a tenth, so a fill of 1 heading for 0.5 becomes 0.95.
    content->SetFillAmount(fill + (fillAmount - fill) *
                                      math::Clamp01(Time::deltaTime() * static_cast<float>(lerpSpeed)));
}

CARCOMBAT_COMPONENT(NitroScript);
