#pragma once
// A player's HUD health bar ("_UI"/"Mask", "_UI_P2"/"Mask"): a filled image that eases toward the
// value's fraction of MaxValue a little every frame, and a label that keeps its caption and shows
// the whole-number value after a colon ("HP:37").
//
// The bar never clamps what it is given: the health value clamps before it writes. It only keeps
// its own arithmetic finite (a MaxValue of 0, a NaN) so the fill it draws is always a number.
#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class BarScript : public platform::Component {
public:
    /// The fill fraction the image eases toward; full until the first value is written.
    float fillAmount = 1.0f;
    /// Share of the remaining distance covered per second (as frame time x lerpSpeed, at most all).
    int lerpSpeed = 5;
    platform::Ref<platform::Image> content;
    platform::Ref<platform::Text> textValue;

    float MaxValue() const { return maxValue_; }
    void SetMaxValue(float value) { maxValue_ = value; }
    /// The label becomes its caption (the text before the first colon), ":" and the value
    /// truncated to an int; the fill target becomes value / MaxValue.
    void SetValue(float value);

    /// (value - inMin) x (outMax - outMin) / (inMax - inMin) + outMin.
    static float Map(float value, float inMin, float inMax, float outMin, float outMax);

    void Update() override;

    static void Reflect(platform::Fields<BarScript>& f) {
        f.field("fillAmount", &BarScript::fillAmount)
            .field("lerpSpeed", &BarScript::lerpSpeed)
            .field("content", &BarScript::content)
            .field("textValue", &BarScript::textValue)
            .property("MaxValue", [](const BarScript& b) { return b.MaxValue(); });
    }

private:
    float maxValue_ = 100.0f;
};
