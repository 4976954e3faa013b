/*
 * Picks the pixel size for a shown sprite and returns a copy drawn at that size, reusing one from
 * a short list kept most recently used first before it calls redraw.
 */
#include "platform/core/Painter2D.h"

#include <algorithm>
#include <cmath>

namespace platform {

int Sprite::SizeStep(float shown) {
    if (!(shown > 1.0f)) return 1;
    // The 0.01 of slack keeps 32.005 at 32 instead of 33.
    const int side = static_cast<int>(std::ceil(shown - 0.01f));
    if (side <= 32) return side;
    // Steps of a sixteenth of the power of two below: 2 px up to 64, 4 up to 128, and so on.
    int step = 1;
    while (step * 32 < side) step *= 2;
    // For 101 the step is 4, giving 104.
    return (side + step - 1) / step * step;
}

const Sprite& Sprite::AtSize(float shownWidth, float shownHeight) const {
    if (!redraw) return *this;
    constexpr int kLargest = 2048;
    const int w = std::min(SizeStep(shownWidth), kLargest);
    const int h = std::min(SizeStep(shownHeight), kLargest);
    if (w == width && h == height) return *this;
    for (std::size_t i = 0; i < sizes_.size(); ++i) {
        if (sizes_[i]->width == w && sizes_[i]->height == h) {
            std::rotate(sizes_.begin(), sizes_.begin() + static_cast<std::ptrdiff_t>(i),
                        sizes_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
            return *sizes_.front();
        }
    }
    auto copy = std::make_shared<Sprite>();
    copy->name = name;
    copy->width = w;
    copy->height = h;
    copy->rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u, 0u);
    redraw(*copy);
    copy->revision = 1;
    // The least recently used copy goes, so a returned reference lasts only while its size stays
    // in the list.
    if (sizes_.size() >= kKeptSizes) sizes_.pop_back();
    sizes_.insert(sizes_.begin(), std::move(copy));
    return *sizes_.front();
}

}  // namespace platform
