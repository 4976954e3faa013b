#pragma once
// What a canvas draws and what pointer presses hit: the base of Image and Text.
//
// Design decisions:
// - A graphic is drawn, and hit, only while its object is active and the component enabled;
//   drawing follows the object tree (a parent below its children, later siblings on top), so
//   the topmost graphic under a pointer is the last one drawn there.
// - raycastTarget decides whether the graphic catches pointer presses. Its colour's alpha does
//   not: a clear image still catches them.
// - Fades do not change `color`: they move a separate tint that multiplies it when drawing (the
//   control colours of buttons use the same tint). A new fade starts from the tint as it is and
//   replaces the previous one, so calling a fade every frame eases towards the target. Fades of
//   a graphic that is not active finish at once; switching a graphic off stops its fade where it
//   stands.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"  // so that Ref<Image> and Ref<Text> fields have their codec
#include "platform/core/Math.h"
#include "platform/core/Painter2D.h"

namespace platform {

class RectTransform;

/// How a graphic is being drawn: its rectangle on screen (painter coordinates, top-left origin)
/// and the screen pixels per canvas unit there.
struct PaintRect {
    Rect2D rect;
    float pixelsPerUnit = 1.0f;
};

class Graphic : public Component {
public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    bool raycastTarget = true;

    /// The tint that fades move (white when none ran).
    const Color& tint() const { return tint_; }
    /// color times tint: what is drawn.
    Color drawColor() const;
    /// Sets the tint at once (no fade).
    void SetTint(const Color& tint);
    /// Fades the tint to targetColor over duration seconds (unscaled time when ignoreTimeScale).
    void CrossFadeColor(const Color& targetColor, float duration, bool ignoreTimeScale, bool useAlpha,
                        bool useRGB = true);
    /// Fades the tint's alpha to alpha over duration seconds.
    void CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale);
    bool fading() const { return fade_.active; }

    RectTransform* rectTransform() const;
    /// Draws the graphic into its rectangle.
    virtual void Paint(Painter2D& painter, const PaintRect& where) const = 0;

    /// Moves a running fade on by a frame (the UI system calls it).
    void AdvanceFade(float scaledDelta, float unscaledDelta);
    void OnDisable() override;

protected:
    template <class T>
    static void ReflectGraphic(Fields<T>& f) {
        f.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
    }

private:
    struct Fade {
        bool active = false;
        Color from;
        Color to;
        float duration = 0.0f;
        float elapsed = 0.0f;
        bool ignoreTimeScale = false;
    };
    void StartFade(const Color& target, float duration, bool ignoreTimeScale);

    Color tint_{1.0f, 1.0f, 1.0f, 1.0f};
    Fade fade_;
};

}  // namespace platform
