#include "cars/PlayerScript/BarScript.h"

#include <climits>
#include <cmath>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

/// Truncation toward zero that saturates at the int bounds and reads NaN as 0.
int TruncateToInt(float value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483648.0f) return INT_MAX;
    if (value <= -2147483648.0f) return INT_MIN;
    return static_cast<int>(value);
}

}  // namespace

void BarScript::SetValue(float value) {
    if (textValue) {
        std::string& label = textValue->text;
        const std::string caption = label.substr(0, label.find(':'));
        label = caption + ":" + std::to_string(TruncateToInt(value));
    }
    const float fraction = value / maxValue_;
    // A bar of no size (MaxValue 0) reads as full for any positive value and empty otherwise.
    fillAmount = std::isfinite(fraction) ? fraction : (value > 0.0f ? 1.0f : 0.0f);
}

float BarScript::Map(float value, float inMin, float inMax, float outMin, float outMax) {
    return (value - inMin) * (outMax - outMin) / (inMax - inMin) + outMin;
}

void BarScript::Update() {
    if (!content) return;
    const float fill = content->fillAmount();
    if (fillAmount == fill) return;
    content->SetFillAmount(fill + (fillAmount - fill) *
                                      math::Clamp01(Time::deltaTime() * static_cast<float>(lerpSpeed)));
}

CARCOMBAT_COMPONENT(BarScript);
