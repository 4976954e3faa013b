#include "platform/ui/SpriteLoader.h"

#include <stb_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/core/Errors.h"
#include "platform/data/Content.h"
#include "platform/data/Json.h"
#include "platform/ui/IconFont.h"

// stb_easy_font is a header of static functions; only this file uses it.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_easy_font.h>
#pragma GCC diagnostic pop

namespace platform {

namespace {
// Limits a sprite to 8192 * 8192 * 4 bytes, or 256 MiB of pixels.
constexpr int kMaxSide = 8192;
// 64 MiB is 67108864, which fits an int; DecodeSprite relies on that when it casts the size for
// stb_image.
constexpr std::uintmax_t kMaxFileBytes = 64u * 1024u * 1024u;

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Matches substrings, not whole words, so "healthbar" matches "bar". Both sides must already be
// lower case.
bool Mentions(const std::string& lowerName, std::initializer_list<const char*> words) {
    for (const char* w : words) {
        if (lowerName.find(w) != std::string::npos) return true;
    }
    return false;
}

// HSV to RGB with fixed saturation and value. For hash % 360 = 90, h is 1.5, c is 0.4675 and x is
// half of c; the second sector applies, and adding m = 0.3825 gives about (0.616, 0.85, 0.383).
Color HueColor(std::uint32_t hash) {
    // A mid-saturated colour around the wheel, so stand-ins of different names tell apart.
    const float h = static_cast<float>(hash % 360u) / 60.0f;
    const float s = 0.55f;
    const float v = 0.85f;
    const float c = v * s;
    const float x = c * (1.0f - std::fabs(std::fmod(h, 2.0f) - 1.0f));
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    if (h < 1.0f) {
        r = c;
        g = x;
    } else if (h < 2.0f) {
        r = x;
        g = c;
    } else if (h < 3.0f) {
        g = c;
        b = x;
    } else if (h < 4.0f) {
        g = x;
        b = c;
    } else if (h < 5.0f) {
        r = x;
        b = c;
    } else {
        r = c;
        b = x;
    }
    const float m = v - c;
    return {r + m, g + m, b + m, 1.0f};
}

// Tests a point in pixel coordinates against a shape that fills the w by h box. Both sides must be
// above zero, since the circle and the diamond divide by half of them.
bool Inside(StandInShape shape, float px, float py, float w, float h) {
    const float dx = px - w * 0.5f;
    const float dy = py - h * 0.5f;
    switch (shape) {
        case StandInShape::Rectangle:
            return true;
        case StandInShape::Circle: {
            // Each axis is scaled by its own half side, so a box that is not square gets an
            // ellipse.
            const float nx = dx / (w * 0.5f);
            const float ny = dy / (h * 0.5f);
            return nx * nx + ny * ny <= 1.0f;
        }
        case StandInShape::Diamond:
            return std::fabs(dx) / (w * 0.5f) + std::fabs(dy) / (h * 0.5f) <= 1.0f;
        case StandInShape::RoundedRectangle: {
            // The corner radius is a fifth of the smaller side. At 64 x 64 it is 12.8: the corner
            // pixel centre (0.5, 0.5) gives qx = qy = 12.3, and 302.6 exceeds 163.8, so that pixel
            // stays outside. Along the straight edges one of qx and qy is 0.
            const float r = std::min(w, h) * 0.2f;
            const float qx = std::max(std::fabs(dx) - (w * 0.5f - r), 0.0f);
            const float qy = std::max(std::fabs(dy) - (h * 0.5f - r), 0.0f);
            return qx * qx + qy * qy <= r * r;
        }
    }
    return true;
}

// Replaces the pixel without blending, alpha included, and drops coordinates outside the sprite,
// so callers may run over the edge. The buffer must already hold width * height * 4 bytes.
void Put(Sprite& s, int x, int y, const Color& c) {
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return;
    const std::size_t i =
        (static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x)) * 4u;
    // Clamping comes first because converting an out-of-range float to a byte is undefined; adding
    // 0.5 rounds to nearest, so 0.5 becomes 128.
    s.rgba[i + 0] = static_cast<std::uint8_t>(math::Clamp01(c.r) * 255.0f + 0.5f);
    s.rgba[i + 1] = static_cast<std::uint8_t>(math::Clamp01(c.g) * 255.0f + 0.5f);
    s.rgba[i + 2] = static_cast<std::uint8_t>(math::Clamp01(c.b) * 255.0f + 0.5f);
    s.rgba[i + 3] = static_cast<std::uint8_t>(math::Clamp01(c.a) * 255.0f + 0.5f);
}

// Lets stb_easy_font lay the text out at its own size, measures the resulting quads, then scales
// and centres them as filled boxes.
void DrawLetter(Sprite& s, const StandInSprite& spec) {
    if (spec.letter.empty()) return;
    // stb_easy_font_print takes a non-const, null-terminated char pointer, hence the copy.
    std::vector<char> text(spec.letter.begin(), spec.letter.end());
    text.push_back('\0');
    // Each quad is 4 vertices of 16 bytes (x, y, z floats and a colour).
    std::vector<float> buffer(4 * 1024);
    // The size is passed in bytes: 16384 bytes at 64 per quad leaves room for 256 quads, and
    // stb_easy_font stops adding quads when the buffer is full.
    const int quads = stb_easy_font_print(0.0f, 0.0f, text.data(), nullptr, buffer.data(),
                                          static_cast<int>(buffer.size() * sizeof(float)));
    // Text without strokes, such as a space, yields no quads; going on would leave the bounds at
    // their starting extremes.
    if (quads <= 0) return;
    float minX = 1e9f;
    float minY = 1e9f;
    float maxX = -1e9f;
    float maxY = -1e9f;
    for (int q = 0; q < quads * 4; ++q) {
        minX = std::min(minX, buffer[static_cast<std::size_t>(q) * 4]);
        maxX = std::max(maxX, buffer[static_cast<std::size_t>(q) * 4]);
        minY = std::min(minY, buffer[static_cast<std::size_t>(q) * 4 + 1]);
        maxY = std::max(maxY, buffer[static_cast<std::size_t>(q) * 4 + 1]);
    }
    // The lower limit of 1 keeps the divisions below away from zero.
    const float textW = std::max(maxX - minX, 1.0f);
    const float textH = std::max(maxY - minY, 1.0f);
    // The smaller ratio wins, so the text stays within 60% of both sides and keeps its
    // proportions.
    const float scale =
        std::min(static_cast<float>(s.width) * 0.6f / textW, static_cast<float>(s.height) * 0.6f / textH);
    // Half the leftover space is the margin; subtracting minX * scale moves the left edge of the
    // measured box onto it.
    const float offX = (static_cast<float>(s.width) - textW * scale) * 0.5f - minX * scale;
    const float offY = (static_cast<float>(s.height) - textH * scale) * 0.5f - minY * scale;
    for (int q = 0; q < quads; ++q) {
        // A quad is 16 floats, four per vertex, so v[0], v[1] and v[8], v[9] are two opposite
        // corners, enough for an upright box.
        const float* v = &buffer[static_cast<std::size_t>(q) * 16];
        const float x0 = std::min(v[0], v[8]) * scale + offX;
        const float x1 = std::max(v[0], v[8]) * scale + offX;
        const float y0 = std::min(v[1], v[9]) * scale + offY;
        const float y1 = std::max(v[1], v[9]) * scale + offY;
        // Rounding outwards fills each pixel the box touches, so a stroke thinner than a pixel
        // still shows.
        for (int y = static_cast<int>(std::floor(y0)); y < static_cast<int>(std::ceil(y1)); ++y) {
            for (int x = static_cast<int>(std::floor(x0)); x < static_cast<int>(std::ceil(x1)); ++x) {
                Put(s, x, y, spec.letterColor);
            }
        }
    }
}

// Centres the row on the sprite's width, with pip centres three radii apart. For 3 pips at 64 x 64
// the radius is 4.48 and the gap 13.44, which puts the centres at x = 18.56, 32 and 45.44.
void DrawPips(Sprite& s, const StandInSprite& spec) {
    if (spec.pips <= 0) return;
    const float w = static_cast<float>(s.width);
    const float h = static_cast<float>(s.height);
    const float radius = std::min(w, h) * 0.07f;
    const float gap = radius * 3.0f;
    const float rowY = h * 0.8f;
    const float firstX = w * 0.5f - gap * static_cast<float>(spec.pips - 1) * 0.5f;
    for (int p = 0; p < spec.pips; ++p) {
        const float cx = firstX + gap * static_cast<float>(p);
        for (int y = static_cast<int>(rowY - radius); y <= static_cast<int>(rowY + radius); ++y) {
            for (int x = static_cast<int>(cx - radius); x <= static_cast<int>(cx + radius); ++x) {
                // The distance is measured from the pixel's centre, as in PaintStandIn.
                const float dx = static_cast<float>(x) + 0.5f - cx;
                const float dy = static_cast<float>(y) + 0.5f - rowY;
                if (dx * dx + dy * dy <= radius * radius) Put(s, x, y, spec.letterColor);
            }
        }
    }
}

// Gives a fully transparent sprite, so whatever the painters leave untouched stays clear. Sizes
// from specs are range-checked here, before the buffer is allocated.
std::shared_ptr<Sprite> Blank(int width, int height, const std::string& name) {
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide) {
        throw LoadError("sprite size " + std::to_string(width) + " x " + std::to_string(height) +
                        " is out of range");
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = width;
    sprite->height = height;
    sprite->rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u, 0u);
    sprite->revision = 1;
    return sprite;
}

// Takes the size from the sprite, not the spec, so that the redraw callbacks can paint the same
// spec at another size. Pixels outside the shape are left as they were, so the sprite must come in
// cleared.
void PaintStandIn(Sprite& sprite, const StandInSprite& spec) {
    const float w = static_cast<float>(sprite.width);
    const float h = static_cast<float>(sprite.height);
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) {
            if (Inside(spec.shape, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, w, h)) {
                Put(sprite, x, y, spec.color);
            }
        }
    }
    // The letter and the pips come after the shape because Put overwrites.
    DrawLetter(sprite, spec);
    DrawPips(sprite, spec);
}

void PaintIcon(Sprite& sprite, const IconSprite& spec) {
    const std::uint32_t codepoint = IconCodepoint(spec.icon);
    if (spec.background) {
        // The plate keeps the default empty letter and zero pips, so just its shape is painted.
        StandInSprite plate;
        plate.shape = spec.shape;
        plate.color = *spec.background;
        PaintStandIn(sprite, plate);
    }
    if (DrawIconGlyph(sprite, codepoint, spec.color, spec.scale)) return;
    // No glyph for it: the name's stand-in, on the icon's own background when it has one.
    StandInSprite look = StandInFor(spec.icon);
    if (spec.background) {
        look.shape = spec.shape;
        look.color = *spec.background;
        look.letterColor = spec.color;
    }
    // The plate may already be in the buffer; clearing gives PaintStandIn the transparent start it
    // expects.
    std::fill(sprite.rgba.begin(), sprite.rgba.end(), std::uint8_t{0});
    PaintStandIn(sprite, look);
}

// The match is exact and case-sensitive: "Circle" is an error.
StandInShape ReadShape(const Value& value) {
    const std::string shape = value.AsString();
    if (shape == "rectangle") return StandInShape::Rectangle;
    if (shape == "rounded") return StandInShape::RoundedRectangle;
    if (shape == "circle") return StandInShape::Circle;
    if (shape == "diamond") return StandInShape::Diamond;
    throw LoadError("sprite shape '" + shape + "' is none of rectangle, rounded, circle, diamond");
}

// The key serves the error text alone. Components are not range-checked here; Put clamps them when
// painting.
Color ReadColor(const std::string& key, const Value& value) {
    const auto& items = value.AsArray();
    if (items.size() != 3 && items.size() != 4)
        throw LoadError("sprite " + key + ": expected [r, g, b] or [r, g, b, a]");
    return {items[0].AsFloat(), items[1].AsFloat(), items[2].AsFloat(),
            items.size() == 4 ? items[3].AsFloat() : 1.0f};
}

// Checks just the number of items; Blank later refuses sizes that are not positive or are too
// large.
void ReadSize(const Value& value, int& width, int& height) {
    const auto& items = value.AsArray();
    if (items.size() != 2) throw LoadError("sprite size: expected [width, height]");
    width = items[0].AsInt();
    height = items[1].AsInt();
}

// Keys may come in any order, and missing ones keep the IconSprite defaults. An unknown key is an
// error, so a misspelt one does not pass silently.
SpriteRef LoadIcon(const Value& spec) {
    IconSprite icon;
    for (const auto& [key, value] : spec.AsObject()) {
        if (key == "icon") {
            icon.icon = value.AsString();
        } else if (key == "color") {
            icon.color = ReadColor(key, value);
        } else if (key == "background") {
            icon.background = ReadColor(key, value);
        } else if (key == "shape") {
            icon.shape = ReadShape(value);
        } else if (key == "scale") {
            icon.scale = value.AsFloat();
            // Written as a negated range so that NaN, which fails every comparison, is refused
            // too.
            if (!(icon.scale > 0.0f && icon.scale <= 1.0f))
                throw LoadError("sprite scale: expected above 0, at most 1");
        } else if (key == "size") {
            ReadSize(value, icon.width, icon.height);
        } else {
            throw LoadError("icon sprite has no key '" + key + "'");
        }
    }
    return MakeIconSprite(icon, icon.icon);
}

// Declared ahead because LoadByName and LoadBySpec call each other.
SpriteRef LoadBySpec(const Value& spec, int depth = 0);

SpriteRef LoadByName(const std::string& name, int depth) {
    if (!IsSafeSpriteName(name)) throw LoadError("sprite name '" + name + "' is not a safe name");
    const std::string path = Content::Path("sprites/" + name + ".png");
    std::error_code ec;
    // With an error code passed in, a missing file gives false instead of an exception.
    if (std::filesystem::is_regular_file(path, ec)) return LoadSpriteFile(path, name);
    // A picture described rather than painted: content/sprites/<name>.json holds a spec.
    const std::string described = Content::Path("sprites/" + name + ".json");
    if (std::filesystem::is_regular_file(described, ec)) {
        // Depth is 0 for a library request and 1 inside a description file, which stops a.json
        // from naming "a" for ever. A description that names a sprite with a PNG returns above and
        // never gets here.
        if (depth > 0) throw LoadError(described + ": a sprite spec file may not name another sprite");
        try {
            SpriteRef sprite = LoadBySpec(ReadJsonFile(described), depth + 1);
            // The sprite came back named after its letter, its icon or another sprite; it takes
            // the requested name instead. It is newly created on each load, so no other sprite is
            // renamed.
            sprite->name = name;
            return sprite;
        } catch (const LoadError& e) {
            throw LoadError(described + ": " + e.what());
        }
    }
    return MakeStandInSprite(StandInFor(name), name);
}

SpriteRef LoadBySpec(const Value& spec, int depth) {
    if (spec.IsString()) return LoadByName(spec.AsString(), depth);
    if (!spec.IsObject())
        throw LoadError(
            "a sprite is a name, {\"icon\", ...} or {\"shape\", \"color\", \"letter\", \"size\"}");
    if (const Value* name = spec.Find("name")) return LoadByName(name->AsString(), depth);
    if (spec.Has("icon")) return LoadIcon(spec);
    StandInSprite look;
    for (const auto& [key, value] : spec.AsObject()) {
        if (key == "shape") {
            look.shape = ReadShape(value);
        } else if (key == "color" || key == "letterColor") {
            (key == "color" ? look.color : look.letterColor) = ReadColor(key, value);
        } else if (key == "letter") {
            look.letter = value.AsString();
        } else if (key == "pips") {
            look.pips = value.AsInt();
            if (look.pips < 0 || look.pips > 8) throw LoadError("sprite pips: expected 0 to 8");
        } else if (key == "size") {
            ReadSize(value, look.width, look.height);
        } else {
            throw LoadError("sprite spec has no key '" + key + "'");
        }
    }
    // The letter doubles as the sprite's name, which is empty when no letter was given.
    return MakeStandInSprite(look, look.letter);
}

// Initialising this constant registers the loader during static initialisation; the comma
// expression is there to turn a void call into a value.
[[maybe_unused]] const bool kRegistered = (RegisterSpriteLoader(), true);
}  // namespace

void RegisterSpriteLoader() {
    AssetLibrary::Instance().RegisterLoader(
        Sprite::kKind, [](const Value& spec) -> std::shared_ptr<Asset> { return LoadBySpec(spec, 0); });
}

// Splits the name at "/" and checks each part as a whole, so "a/../b" and "a//b" fail while "a..b"
// passes.
bool IsSafeSpriteName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.back() == '/') return false;
    std::string part;
    // Runs one step past the end with a made-up "/", so the last part gets the same check: in
    // "icons/Rocket", "Rocket" is tested at i = 12.
    for (std::size_t i = 0; i <= name.size(); ++i) {
        const char c = i < name.size() ? name[i] : '/';
        if (c == '/') {
            if (part.empty() || part == "." || part == "..") return false;
            part.clear();
            continue;
        }
        // Bytes from 0x80 up are accepted so that UTF-8 names pass; a backslash or a colon is
        // refused because it is not listed.
        const auto u = static_cast<unsigned char>(c);
        const bool ok = u >= 0x80 || std::isalnum(u) != 0 || c == ' ' || c == '_' || c == '-' || c == '.' ||
                        c == '(' || c == ')';
        if (!ok) return false;
        part += c;
    }
    return true;
}

// The colour comes from the full name, but the words and the letter from its last part, so
// "a/Rocket" and "b/Rocket" share the letter R while their hashes differ.
StandInSprite StandInFor(const std::string& name) {
    StandInSprite look;
    const std::string base =
        name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    const std::string lower = Lower(base);
    std::uint32_t hash = 2166136261u;  // FNV-1a
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    look.color = HueColor(hash);
    // Tested before the round words and returns early, so a name with both, such as "ball mask",
    // becomes a white rectangle without a letter.
    if (Mentions(lower, {"fill", "bar", "panel", "background", "bg", "white", "mask"})) {
        look.shape = StandInShape::Rectangle;
        look.color = {1.0f, 1.0f, 1.0f, 1.0f};
        return look;
    }
    if (Mentions(lower, {"circle", "knob", "joy", "ball", "badge"})) look.shape = StandInShape::Circle;
    // Takes the first letter or digit, skipping other characters: "_gear2" gives "G". A name with
    // none keeps an empty letter.
    for (unsigned char c : base) {
        if (std::isalnum(c) != 0) {
            look.letter = std::string(1, static_cast<char>(std::toupper(c)));
            break;
        }
    }
    return look;
}

SpriteRef MakeStandInSprite(const StandInSprite& spec, const std::string& name) {
    auto sprite = Blank(spec.width, spec.height, name);
    PaintStandIn(*sprite, spec);
    // A flat rectangle scales without loss; anything with an edge or a mark is drawn anew at the
    // size it is shown.
    if (spec.shape != StandInShape::Rectangle || !spec.letter.empty() || spec.pips > 0) {
        // The spec is captured by value because the callback outlives the caller's reference.
        sprite->redraw = [spec](Sprite& into) { PaintStandIn(into, spec); };
    }
    return sprite;
}

SpriteRef MakeIconSprite(const IconSprite& spec, const std::string& name) {
    auto sprite = Blank(spec.width, spec.height, name);
    PaintIcon(*sprite, spec);
    sprite->redraw = [spec](Sprite& into) { PaintIcon(into, spec); };
    return sprite;
}

// Reads the picture's header before decoding, so that an oversized one is refused before memory
// for its pixels is allocated.
SpriteRef DecodeSprite(const std::uint8_t* data, std::size_t size, const std::string& name) {
    if (data == nullptr || size == 0 || size > kMaxFileBytes)
        throw LoadError("sprite '" + name + "': no picture data");
    int w = 0;
    int h = 0;
    int channels = 0;
    if (stbi_info_from_memory(data, static_cast<int>(size), &w, &h, &channels) == 0) {
        throw LoadError("sprite '" + name + "': " + stbi_failure_reason());
    }
    if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        throw LoadError("sprite '" + name + "': " + std::to_string(w) + " x " + std::to_string(h) +
                        " is too large");
    }
    // The final 4 asks for RGBA whatever the file holds, which the w * h * 4 copy below depends
    // on; channels receives the file's own count.
    stbi_uc* pixels = stbi_load_from_memory(data, static_cast<int>(size), &w, &h, &channels, 4);
    if (pixels == nullptr) throw LoadError("sprite '" + name + "': " + stbi_failure_reason());
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->width = w;
    sprite->height = h;
    sprite->rgba.assign(pixels, pixels + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4u);
    // The pixels belong to stb_image and must be released through it once copied.
    stbi_image_free(pixels);
    sprite->revision = 1;
    return sprite;
}

// Checks the size on disk before reading the file into memory. An empty file passes here and is
// refused by DecodeSprite.
SpriteRef LoadSpriteFile(const std::string& path, const std::string& name) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(path, ec);
    if (ec) throw LoadError(path + ": cannot read the sprite (" + ec.message() + ")");
    if (bytes > kMaxFileBytes) throw LoadError(path + ": the sprite file is too large");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LoadError(path + ": cannot open the sprite");
    // Stream buffer iterators read raw bytes without skipping whitespace; the extra parentheses
    // keep the line from being parsed as a function declaration.
    std::vector<std::uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    try {
        return DecodeSprite(data.data(), data.size(), name);
    } catch (const LoadError& e) {
        throw LoadError(path + ": " + e.what());
    }
}

}  // namespace platform
