/*
 * Draws named icons into sprites with stb_truetype. A name becomes a code point through a fixed
 * table, and DrawIconGlyph turns the code point into a coverage bitmap that Blend lays over the
 * sprite's pixels. The font sits in one function-local static that the first caller fills, so that
 * call pays for the file reading and the later ones share the result.
 */
#include "platform/ui/IconFont.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <utility>

#include "platform/core/Log.h"

namespace platform {

namespace {

// Font Awesome 4.7 code points of the icons the content uses, and some near them.
const std::pair<const char*, std::uint32_t> kIcons[] = {
    {"arrow-down", 0xf063}, {"arrow-left", 0xf060},   {"arrow-right", 0xf061},  {"arrow-up", 0xf062},
    {"ban", 0xf05e},        {"bolt", 0xf0e7},         {"bomb", 0xf1e2},         {"bullseye", 0xf140},
    {"car", 0xf1b9},        {"check", 0xf00c},        {"circle", 0xf111},       {"crosshairs", 0xf05b},
    {"eye-slash", 0xf070},  {"fast-forward", 0xf050}, {"fire", 0xf06d},         {"flag-checkered", 0xf11e},
    {"flask", 0xf0c3},      {"futbol-o", 0xf1e3},     {"hand-paper-o", 0xf256}, {"handshake-o", 0xf2b5},
    {"heart", 0xf004},      {"lemon-o", 0xf094},      {"lock", 0xf023},         {"moon-o", 0xf186},
    {"pause", 0xf04c},      {"rocket", 0xf135},       {"shield", 0xf132},       {"snowflake-o", 0xf2dc},
    {"star", 0xf005},       {"times", 0xf00d},        {"tint", 0xf043},         {"trophy", 0xf091},
    {"truck", 0xf0d1},
};

const char* const kFontFiles[] = {
    "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf",
    "/usr/share/fonts-font-awesome/fonts/fontawesome-webfont.ttf",
    "/usr/share/fonts/TTF/fontawesome-webfont.ttf",
    "/usr/share/fonts/fontawesome/fontawesome-webfont.ttf",
};

// info points into the bytes of data, so data must stay unchanged for as long as info is used.
struct IconFont {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    bool ready = false;
};

// Tries the paths in order and keeps the first file that parses. The outcome is stored either way:
// after a failure the files are not tried again in this run, and the warning appears once.
const IconFont& Font() {
    static const IconFont font = [] {
        IconFont f;
        constexpr std::uintmax_t kMaxBytes = 16u * 1024u * 1024u;
        for (const char* path : kFontFiles) {
            std::error_code ec;
            const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
            // A missing file reports through ec instead of throwing, and the size limits keep an
            // empty or huge file from being read into memory.
            if (ec || bytes == 0 || bytes > kMaxBytes) continue;
            std::ifstream in(path, std::ios::binary);
            f.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            const int offset = stbtt_GetFontOffsetForIndex(f.data.data(), 0);
            if (offset >= 0 && stbtt_InitFont(&f.info, f.data.data(), offset) != 0) {
                f.ready = true;
                // Returning f elides or moves it, and a moved vector keeps its heap buffer, so the
                // pointer inside info stays valid.
                return f;
            }
            f.data.clear();
        }
        LogWarning("icons: no icon font found (install fonts-font-awesome); icons are drawn as stand-ins");
        return f;
    }();
    return font;
}

// Source-over blending on straight (not premultiplied) RGBA bytes; pixels outside the sprite are
// skipped. White at coverage 0.5 over opaque black gives outA 1 and v 0.5, stored as 128.
void Blend(Sprite& s, int x, int y, const Color& c, float coverage) {
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return;
    const float a = math::Clamp01(c.a) * coverage;
    if (a <= 0.0f) return;
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x)) * 4u;
    const float da = static_cast<float>(s.rgba[i + 3]) / 255.0f;
    const float outA = a + da * (1.0f - a);
    const float src[3] = {math::Clamp01(c.r), math::Clamp01(c.g), math::Clamp01(c.b)};
    for (int k = 0; k < 3; ++k) {
        const float d = static_cast<float>(s.rgba[i + static_cast<std::size_t>(k)]) / 255.0f;
        // Dividing by outA takes the alpha back out of the weighted sum, so a glyph edge over a
        // transparent pixel keeps its full colour and is just fainter.
        const float v = outA > 0.0f ? (src[k] * a + d * da * (1.0f - a)) / outA : 0.0f;
        s.rgba[i + static_cast<std::size_t>(k)] = static_cast<std::uint8_t>(v * 255.0f + 0.5f);
    }
    s.rgba[i + 3] = static_cast<std::uint8_t>(outA * 255.0f + 0.5f);
}

}  // namespace

std::uint32_t IconCodepoint(const std::string& name) {
    for (const auto& [icon, codepoint] : kIcons) {
        if (name == icon) return codepoint;
    }
    // Zero works as "no icon": DrawIconGlyph refuses it.
    return 0;
}

std::vector<std::string> IconNames() {
    std::vector<std::string> names;
    for (const auto& entry : kIcons) names.emplace_back(entry.first);
    return names;
}

bool IconFontAvailable() {
    return Font().ready;
}

bool DrawIconGlyph(Sprite& into, std::uint32_t codepoint, const Color& color, float scale) {
    const IconFont& font = Font();
    if (!font.ready || codepoint == 0 || into.width <= 0 || into.height <= 0) return false;
    const int glyph = stbtt_FindGlyphIndex(&font.info, static_cast<int>(codepoint));
    // Glyph 0 is the font's "missing character" shape, so it counts as not found.
    if (glyph == 0) return false;
    // The glyph's box at a known scale, then the scale that fits its larger side.
    constexpr float kProbe = 0.1f;
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    stbtt_GetGlyphBitmapBoxSubpixel(&font.info, glyph, kProbe, kProbe, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
    const float probeSide = static_cast<float>(std::max(x1 - x0, y1 - y0));
    // A glyph without an outline has an empty box; leaving here also avoids dividing by zero
    // below.
    if (probeSide <= 0.0f) return false;
    const float target =
        static_cast<float>(std::min(into.width, into.height)) * std::clamp(scale, 0.05f, 1.0f);
    // With a 64 x 64 sprite, scale 0.5 and a probe side of 100, target is 32 and s is 0.1 * 32 /
    // 100 = 0.032.
    const float s = kProbe * target / probeSide;
    // Measured again because boxes round to whole pixels; the bitmap needs the exact size at the
    // final scale.
    stbtt_GetGlyphBitmapBoxSubpixel(&font.info, glyph, s, s, 0.0f, 0.0f, &x0, &y0, &x1, &y1);
    const int w = x1 - x0;
    const int h = y1 - y0;
    if (w <= 0 || h <= 0 || w > 4096 || h > 4096) return false;
    std::vector<unsigned char> coverage(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u);
    stbtt_MakeGlyphBitmapSubpixel(&font.info, coverage.data(), w, h, w, s, s, 0.0f, 0.0f, glyph);
    // Centres the inked box itself, ignoring the glyph's baseline and side bearings: a 20 pixel
    // wide glyph in a 64 pixel sprite starts at 22.
    const int left = (into.width - w) / 2;
    const int top = (into.height - h) / 2;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const unsigned char a = coverage[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) +
                                             static_cast<std::size_t>(x)];
            if (a != 0) Blend(into, left + x, top + y, color, static_cast<float>(a) / 255.0f);
        }
    }
    return true;
}

}  // namespace platform
