#pragma once
// A text label.
//
// Design decisions:
// - One UI font (the window module's); fontSize is in canvas units, so labels scale with their
//   canvas. Lines break only at "\n".
// - The alignment places the block of lines in the rectangle: horizontally through the painter,
//   vertically here (a line is fontSize high).
// - Switching the component off hides the label and keeps its text.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/NamedEnum.h"

namespace platform {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8
};
const EnumTable<TextAnchor>& EnumNames(TextAnchor);

}  // namespace platform

CARCOMBAT_NAMED_ENUM(platform::TextAnchor);

namespace platform {

class Text : public Graphic {
public:
    Text() { color = {0.196f, 0.196f, 0.196f, 1.0f}; }

    std::string text;
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;

    /// The rectangle the lines take inside where (painter coordinates) and their horizontal alignment.
    Rect2D TextBlock(const PaintRect& where, TextAlign& align) const;
    void Paint(Painter2D& painter, const PaintRect& where) const override;

    static void Reflect(Fields<Text>& f) {
        ReflectGraphic(f);
        f.field("text", &Text::text).field("fontSize", &Text::fontSize).field("alignment", &Text::alignment);
    }
};

}  // namespace platform
