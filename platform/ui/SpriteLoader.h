#pragma once
// Sprites for the canvas: PNG files from content/sprites/, or generated stand-ins.
//
// Design decisions:
// - The "sprite" asset loader takes a name ({"sprite": "icons/Rocket"}): the picture is
//   content/sprites/<name>.png when that file exists; otherwise a stand-in is generated from the
//   name, so every scene runs before its art exists. Names are checked (letters, digits, spaces,
//   "_-.()" and "/" between non-empty parts; no "..", no leading "/") so a name from a file can
//   never read outside the sprite folder.
// - A spec that is an object asks for a stand-in directly: {"shape": "circle", "color":
//   [r, g, b, a], "letter": "A", "letterColor": [r, g, b, a], "size": [w, h], "pips": 3}; every
//   key is optional. Pips are small round marks in the letter colour in a row across the lower
//   part of the shape (the divisions of a rank badge), at most 8.
// - The stand-in generator: a flat shape in a colour taken from a hash of the name, with the
//   name's first letter or digit in white in the middle (stb_easy_font's strokes, scaled).
//   Names that speak of round things ("circle", "knob", "joy", "ball", "badge") get a circle;
//   names of plain surfaces ("fill", "bar", "panel", "background", "bg", "white", "mask") get a
//   plain white rectangle with no letter, so the image's colour shows as it is; the rest a
//   rounded rectangle. 64 x 64 pixels unless "size" says otherwise.
// - Without a PNG, content/sprites/<name>.json may describe the picture with a spec (below), so
//   content names its icons once and every screen that shows "icons/Rocket" gets the same one.
// - {"icon": "rocket", "color": [r, g, b, a], "background": [r, g, b, a], "shape": "circle",
//   "scale": 0.6, "size": [w, h]} is an icon glyph (IconFont.h), in `color` over an optional
//   background shape; a name the icon font lacks gets the stand-in of that name.
// - Pictures made here (stand-ins other than flat rectangles, icons) are drawn anew at the size
//   they are shown (Sprite::AtSize), so they stay crisp; PNGs are shown scaled.
// - A damaged or oversized PNG is a LoadError naming the file, never a crash.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/core/Math.h"
#include "platform/core/Painter2D.h"

namespace platform {

enum class StandInShape { Rectangle, RoundedRectangle, Circle, Diamond };

struct StandInSprite {
    StandInShape shape = StandInShape::RoundedRectangle;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Color letterColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string letter;
    int pips = 0;
    int width = 64;
    int height = 64;
};

/// A picture of an icon glyph (see IconFont.h): the glyph in `color`, `scale` of the smaller side,
/// over an optional background shape.
struct IconSprite {
    std::string icon;
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::optional<Color> background;
    StandInShape shape = StandInShape::Circle;
    float scale = 0.6f;
    int width = 64;
    int height = 64;
};

/// Registers the "sprite" loader with the asset library (done at start-up; calling again is harmless).
void RegisterSpriteLoader();
/// Whether a sprite name is safe to turn into a path below content/sprites/.
bool IsSafeSpriteName(const std::string& name);
/// The stand-in a name gets when its picture is missing.
StandInSprite StandInFor(const std::string& name);
SpriteRef MakeStandInSprite(const StandInSprite& spec, const std::string& name = {});
/// The icon's picture; a name without a glyph (or no icon font) gets the name's stand-in.
SpriteRef MakeIconSprite(const IconSprite& spec, const std::string& name = {});
/// Decodes a PNG (or another format stb_image reads) into an RGBA sprite; LoadError when it cannot.
SpriteRef DecodeSprite(const std::uint8_t* data, std::size_t size, const std::string& name);
SpriteRef LoadSpriteFile(const std::string& path, const std::string& name);

}  // namespace platform
