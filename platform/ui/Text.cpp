/*
 * Places a label's lines inside its rectangle and hands them to the painter. Paint gets the block
 * and the horizontal alignment from TextBlock; both scale fontSize by pixelsPerUnit, so the
 * measured height matches the drawn size.
 */
#include "platform/ui/Text.h"

#include <algorithm>

namespace platform {

CARCOMBAT_COMPONENT(Text);

const EnumTable<TextAnchor>& EnumNames(TextAnchor) {
    static const EnumTable<TextAnchor> table{
        {"UpperLeft", TextAnchor::UpperLeft},       {"UpperCenter", TextAnchor::UpperCenter},
        {"UpperRight", TextAnchor::UpperRight},     {"MiddleLeft", TextAnchor::MiddleLeft},
        {"MiddleCenter", TextAnchor::MiddleCenter}, {"MiddleRight", TextAnchor::MiddleRight},
        {"LowerLeft", TextAnchor::LowerLeft},       {"LowerCenter", TextAnchor::LowerCenter},
        {"LowerRight", TextAnchor::LowerRight}};
    return table;
}

Rect2D Text::TextBlock(const PaintRect& where, TextAlign& align) const {
    // The anchors are numbered row by row, three to a row: LowerCenter is 7, so column 1 and row
    // 2.
    const int anchor = static_cast<int>(alignment);
    const int column = anchor % 3;
    const int row = anchor / 3;
    align = column == 0 ? TextAlign::Left : column == 1 ? TextAlign::Center : TextAlign::Right;
    const float pixelSize = static_cast<float>(fontSize) * where.pixelsPerUnit;
    const float lines = static_cast<float>(std::count(text.begin(), text.end(), '\n') + 1);
    const float height = lines * pixelSize;
    Rect2D block = where.rect;
    block.height = height;
    // Two lines of 14 pixels in a rectangle 100 high move down 36 here, or 72 for the bottom row.
    // Text taller than the rectangle gets a negative offset and overhangs its top.
    if (row == 1) block.y += (where.rect.height - height) * 0.5f;
    if (row == 2) block.y += where.rect.height - height;
    return block;
}

void Text::Paint(Painter2D& painter, const PaintRect& where) const {
    const Color c = drawColor();
    if (text.empty() || c.a <= 0.0f || fontSize <= 0) return;
    TextAlign align = TextAlign::Left;
    const Rect2D block = TextBlock(where, align);
    painter.Text(block, text, static_cast<float>(fontSize) * where.pixelsPerUnit, c, align);
}

}  // namespace platform
