#pragma once
// Icon glyphs for sprites, from the icon font the system packages (Font Awesome 4, Debian's
// fonts-font-awesome, SIL OFL), looked up by the icon's name.
//
// Design decisions:
// - The font is read once, from the places the distributions install it. Without it every icon
//   falls back to its stand-in (see SpriteLoader.h), and the game says so once in its log.
// - Icons are named as the font names them ("rocket", "shield", "moon-o"); the table holds the
//   names the game's content uses and a few near them. A name outside it has no glyph.
// - A glyph is fitted into a share of the picture's smaller side, centred, anti-aliased, and
//   blended over what the picture already holds (a background shape).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Painter2D.h"

namespace platform {

/// The code point of a named icon, or 0 when the table has no such name.
std::uint32_t IconCodepoint(const std::string& name);
/// Every name of the table (the content tests check that the font draws each).
std::vector<std::string> IconNames();
/// Whether the icon font was found and read (looked for on first use).
bool IconFontAvailable();
/// Draws the glyph centred in the sprite, its larger side `scale` of the sprite's smaller side, in
/// `color`, over what is there. False, drawing nothing, without the font or that glyph.
bool DrawIconGlyph(Sprite& into, std::uint32_t codepoint, const Color& color, float scale);

}  // namespace platform
