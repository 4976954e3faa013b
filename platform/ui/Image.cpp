/*
 * Paints a sprite, or a plain coloured rectangle when there is none, into the rectangle the caller
 * gives. Paint narrows that rectangle in two steps, first to the sprite's proportions and then to
 * the filled share. The fill step cuts the texture range along with the rectangle, so a partly
 * filled picture is cropped, not squeezed.
 */
#include "platform/ui/Image.h"

namespace platform {

CARCOMBAT_COMPONENT(Image);

const EnumTable<ImageType>& EnumNames(ImageType) {
    static const EnumTable<ImageType> table{{"Simple", ImageType::Simple},
                                            {"Sliced", ImageType::Sliced},
                                            {"Tiled", ImageType::Tiled},
                                            {"Filled", ImageType::Filled}};
    return table;
}
const EnumTable<FillMethod>& EnumNames(FillMethod) {
    static const EnumTable<FillMethod> table{{"Horizontal", FillMethod::Horizontal},
                                             {"Vertical", FillMethod::Vertical},
                                             {"Radial90", FillMethod::Radial90},
                                             {"Radial180", FillMethod::Radial180},
                                             {"Radial360", FillMethod::Radial360}};
    return table;
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = math::Clamp01(amount);
}

void Image::Paint(Painter2D& painter, const PaintRect& where) const {
    const Color c = drawColor();
    // Skips only the drawing; whether the image catches presses does not depend on alpha.
    if (c.a <= 0.0f) return;
    Rect2D r = where.rect;
    if (preserveAspect && sprite && sprite->width > 0 && sprite->height > 0 && r.width > 0.0f &&
        r.height > 0.0f) {
        const float aspect = static_cast<float>(sprite->width) / static_cast<float>(sprite->height);
        // The rectangle is wider than the picture, so the height stays and the width shrinks: a
        // square sprite in 200 x 100 becomes 100 wide, moved right by 50.
        if (r.width / r.height > aspect) {
            const float w = r.height * aspect;
            r.x += (r.width - w) * 0.5f;
            r.width = w;
        } else {
            const float h = r.width / aspect;
            r.y += (r.height - h) * 0.5f;
            r.height = h;
        }
    }
    // A picture made in code is drawn at the size it is shown, never stretched.
    const Sprite* shown =
        sprite && sprite->width > 0 && sprite->height > 0 ? &sprite->AtSize(r.width, r.height) : nullptr;
    // The shown picture was picked for the whole rectangle, before any fill cut, so these
    // coordinates are shares of the full picture.
    float u0 = 0.0f;
    float v0 = 0.0f;
    float u1 = 1.0f;
    float v1 = 1.0f;
    if (type == ImageType::Filled) {
        const float f = math::Clamp01(fillAmount_);
        if (f <= 0.0f) return;
        if (fillMethod == FillMethod::Horizontal) {
            if (fillOrigin == 1) {  // from the right
                // The shift needs the full width, so it must come before the width is reduced. At
                // width 200 and f 0.25, x moves by 150, u0 is 0.75 and the width ends at 50.
                r.x += r.width * (1.0f - f);
                u0 = 1.0f - f;
            } else {
                u1 = f;
            }
            r.width *= f;
        } else {
            // Painter coordinates run top to bottom: a fill from the bottom keeps the lower part.
            const bool fromTop = fillMethod == FillMethod::Vertical ? fillOrigin == 1 : fillOrigin == 2;
            if (fromTop) {
                v1 = f;
            } else {
                r.y += r.height * (1.0f - f);
                v0 = 1.0f - f;
            }
            r.height *= f;
        }
    }
    if (shown != nullptr) {
        painter.Image(r, *shown, c, u0, v0, u1, v1);
    } else {
        painter.FillRect(r, c);
    }
}

}  // namespace platform
