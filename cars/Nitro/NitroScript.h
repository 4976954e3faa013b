#pragma once
// A player's HUD nitro bar, on the same "Mask" object as the health bar: a filled image that eases
// toward the gauge's fraction of MaxValue a little every frame. It has no label.
//
// The bar never clamps what it is given (the gauge clamps before it writes); it only keeps its own
// arithmetic finite (a MaxValue of 0, a NaN) so the fill it draws is always a number.
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class NitroScript : public platform::Component {
public:
    /// The fill fraction the image eases toward; empty until the gauge first writes.
    float fillAmount = 0.0f;
    /// Share of the remaining distance covered per second (as frame time x lerpSpeed, at most all).
    int lerpSpeed = 5;
    platform::Ref<platform::Image> content;

    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float value) { maxValue_ = value; }
    /// The fill target becomes value / MaxValue.
    void SetValue(float value);

    /// The health bar's linear map: (value - inMin) x (outMax - outMin) / (inMax - inMin) + outMin.
    static float Map(float value, float inMin, float inMax, float outMin, float outMax);

    void Update() override;

    static void Reflect(platform::Fields<NitroScript>& f) {
        f.field("fillAmount", &NitroScript::fillAmount)
            .field("lerpSpeed", &NitroScript::lerpSpeed)
            .field("content", &NitroScript::content)
            .property("MaxValue", [](const NitroScript& b) { return b.MaxValue(); });
    }

private:
    float maxValue_ = 100.0f;
};
