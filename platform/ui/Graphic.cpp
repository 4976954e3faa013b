/*
 * Computes a graphic's drawn colour and runs its tint fades. Both CrossFade methods build a full
 * target colour for StartFade, which either sets it at once or records the fade and hands the
 * graphic to the UiSystem. AdvanceFade then moves the tint frame by frame.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace platform {

Color Graphic::drawColor() const {
    return {color.r * tint_.r, color.g * tint_.g, color.b * tint_.b, color.a * tint_.a};
}

void Graphic::SetTint(const Color& tint) {
    fade_.active = false;
    tint_ = tint;
}

RectTransform* Graphic::rectTransform() const {
    return GetComponent<RectTransform>();
}

void Graphic::CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                             bool useRGB) {
    if (!useRGB && !useAlpha) return;
    // Starting from the current tint leaves the channels not asked for unchanged, since they fade
    // from a value to itself.
    Color target = tint_;
    if (useRGB) {
        target.r = targetColor.r;
        target.g = targetColor.g;
        target.b = targetColor.b;
    }
    if (useAlpha) target.a = targetColor.a;
    StartFade(target, duration, ignoreTimeScale);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    Color target = tint_;
    target.a = alpha;
    StartFade(target, duration, ignoreTimeScale);
}

void Graphic::StartFade(const Color& target, float duration, bool ignoreTimeScale) {
    // A zero duration must not get past here, because AdvanceFade divides by it.
    if (duration <= 0.0f || !gameObject().activeInHierarchy() || !enabled()) {
        SetTint(target);
        return;
    }
    fade_.active = true;
    fade_.from = tint_;
    fade_.to = target;
    fade_.duration = duration;
    fade_.elapsed = 0.0f;
    fade_.ignoreTimeScale = ignoreTimeScale;
    UiSystem::For(*this).AddFading(*this);
}

void Graphic::AdvanceFade(float scaledDelta, float unscaledDelta) {
    if (!fade_.active) return;
    fade_.elapsed += fade_.ignoreTimeScale ? unscaledDelta : scaledDelta;
    // Fading alpha from 1 to 0 over 0.5 seconds, 0.125 elapsed gives t = 0.25 and alpha 0.75. The
    // clamp keeps a long frame from overshooting the target.
    const float t = math::Clamp01(fade_.elapsed / fade_.duration);
    tint_ = math::Lerp(fade_.from, fade_.to, t);
    if (t >= 1.0f) fade_.active = false;
}

void Graphic::OnDisable() {
    fade_.active = false;
}

}  // namespace platform
