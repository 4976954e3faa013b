#pragma once
// The 2D drawing the canvas UI needs, and the sprite asset it draws.
//
// Design decisions:
// - The canvas module lays out and decides what to draw; the window module implements this
//   interface (with ImGui draw lists) and installs it. Headless runs have no painter and draw
//   nothing, while layout, selection and events work the same.
// - Coordinates are screen pixels, origin at the top left, y down.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace platform {

/// An RGBA8 picture; the window module uploads it to a texture on first use.
///
/// A picture made in code (a stand-in, an icon glyph) keeps how it was drawn, so that the canvas
/// can ask for it at the size it shows it (AtSize) instead of stretching a small picture. Sizes are
/// rounded up to steps of about 6 %, and the last few sizes asked for are kept, so a picture that
/// keeps its size is drawn once, and one that grows is redrawn only now and then.
class Sprite : public Asset {
public:
    static constexpr const char* kKind = "sprite";
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, rows top to bottom
    /// Bumped when the pixels change, so a texture made from them is remade.
    std::uint32_t revision = 0;
    /// Draws the picture again into a sprite whose width and height are set (rgba sized to them);
    /// empty for pictures read from files.
    std::function<void(Sprite& into)> redraw;

    /// The picture to show in a rectangle of width x height pixels: a copy drawn at that size
    /// (rounded up to its step) when it is made in code, else this one.
    const Sprite& AtSize(float shownWidth, float shownHeight) const;
    /// The side a drawn copy gets for a shown side: the next step at or above it.
    static int SizeStep(float shown);

private:
    static constexpr std::size_t kKeptSizes = 4;
    mutable std::vector<std::shared_ptr<Sprite>> sizes_;  // most recently used first
};
using SpriteRef = std::shared_ptr<Sprite>;

struct Rect2D {
    float x = 0.0f;  // left
    float y = 0.0f;  // top
    float width = 0.0f;
    float height = 0.0f;
};

enum class TextAlign { Left, Center, Right };

class Painter2D {
public:
    virtual ~Painter2D() = default;
    virtual void FillRect(const Rect2D& rect, const Color& color) = 0;
    /// Draws the part [u0,v0]-[u1,v1] of the sprite (0..1, v down) into rect, tinted.
    virtual void Image(const Rect2D& rect, const Sprite& sprite, const Color& tint, float u0 = 0.0f,
                       float v0 = 0.0f, float u1 = 1.0f, float v1 = 1.0f) = 0;
    virtual void Text(const Rect2D& rect, const std::string& text, float pixelSize, const Color& color,
                      TextAlign align) = 0;
    /// Width in pixels of the text at that size (layout of input-field carets).
    virtual float MeasureText(const std::string& text, float pixelSize) = 0;

    /// The installed painter, or null (headless).
    static Painter2D* Current();
    static void Install(Painter2D* painter);
};

}  // namespace platform
