#pragma once
// A picture or a flat colour in a rectangle; bars are images filled to a fraction.
//
// Design decisions:
// - Without a sprite the image is a flat rectangle of its colour; with one, the sprite tinted
//   by the colour, stretched to the rectangle (preserveAspect fits it inside instead). Sliced and
//   tiled images are drawn stretched. A sprite made in code is drawn anew at the size shown.
// - A filled image shows fillAmount (0..1) of itself. Horizontal fills grow from the left
//   (fillOrigin 0) or the right (1), vertical ones from the bottom (0) or the top (1). The
//   radial methods are stored and drawn as a vertical fill from their origin, which reads the
//   same for a progress value.
#include "platform/core/Painter2D.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/NamedEnum.h"

namespace platform {

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };
const EnumTable<ImageType>& EnumNames(ImageType);
const EnumTable<FillMethod>& EnumNames(FillMethod);

}  // namespace platform

CARCOMBAT_NAMED_ENUM(platform::ImageType);
CARCOMBAT_NAMED_ENUM(platform::FillMethod);

namespace platform {

class Image : public Graphic {
public:
    SpriteRef sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    /// Clamped to 0..1.
    void SetFillAmount(float amount);

    void Paint(Painter2D& painter, const PaintRect& where) const override;

    static void Reflect(Fields<Image>& f) {
        ReflectGraphic(f);
        f.field("sprite", &Image::sprite)
            .field("type", &Image::type)
            .field("fillMethod", &Image::fillMethod)
            .field("fillOrigin", &Image::fillOrigin)
            .field("fillAmount", &Image::fillAmount_)
            .field("fillClockwise", &Image::fillClockwise)
            .field("preserveAspect", &Image::preserveAspect)
            .method("SetFillAmount", &Image::SetFillAmount);
    }

private:
    float fillAmount_ = 1.0f;
};

}  // namespace platform
