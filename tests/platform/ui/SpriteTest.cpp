#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/Assets.h"
#include "platform/data/Content.h"
#include "platform/data/Json.h"
#include "platform/ui/IconFont.h"
#include "platform/ui/SpriteLoader.h"

namespace platform::test {
namespace {

// A 2 x 3 PNG, every pixel (255, 0, 0, 128).
const std::uint8_t kRedPng[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49,
                                0x48, 0x44, 0x52, 0x00, 0x00, 0x00, 0x02, 0x00, 0x00, 0x00, 0x03, 0x08, 0x06,
                                0x00, 0x00, 0x00, 0xb9, 0xea, 0xde, 0x81, 0x00, 0x00, 0x00, 0x11, 0x49, 0x44,
                                0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xd0, 0x00, 0xc2, 0x0c, 0x18,
                                0x0c, 0x00, 0x7d, 0xc1, 0x08, 0xfb, 0x8b, 0x61, 0x6a, 0x4c, 0x00, 0x00, 0x00,
                                0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

class SpriteTest : public ::testing::Test {
protected:
    SpriteTest() {
        // The process id keeps test programs running at the same time out of each other's folder.
        root = std::filesystem::temp_directory_path() / ("carcombat-sprites-" + std::to_string(::getpid()));
        std::filesystem::create_directories(root / "sprites" / "icons");
        // Each temporary stream closes at the end of its statement, so the files are complete on
        // disk before a test loads them.
        std::ofstream(root / "sprites" / "icons" / "Red.png", std::ios::binary)
            .write(reinterpret_cast<const char*>(kRedPng), sizeof(kRedPng));
        std::ofstream(root / "sprites" / "Broken.png", std::ios::binary) << "not a picture";
        std::ofstream(root / "sprites" / "icons" / "Shield.json")
            << R"({"icon": "shield", "color": [0, 0, 1, 1], "background": [1, 1, 1, 1]})";
        std::ofstream(root / "sprites" / "icons" / "Twice.json") << R"({"name": "icons/Shield"})";
        std::ofstream(root / "sprites" / "icons" / "Wrong.json")
            << R"({"icon": "shield", "colour": [0, 0, 1]})";
        Content::SetRoot(root.string());
        // The library is a single shared instance, so a sprite cached under another root could
        // otherwise answer for the same name here.
        AssetLibrary::Instance().ClearCache();
        RegisterSpriteLoader();
    }
    ~SpriteTest() override {
        std::filesystem::remove_all(root);
        // Later tests in the same program need a root that still exists, and no sprites left over
        // from the deleted folder.
        Content::SetRoot(std::string(CARCOMBAT_SOURCE_DIR) + "/content");
        AssetLibrary::Instance().ClearCache();
    }
    // Gives null when the library returns nothing or an asset that is not a Sprite, which is why
    // tests assert the result before using it.
    static SpriteRef Load(const Value& spec) {
        return std::dynamic_pointer_cast<Sprite>(AssetLibrary::Instance().Load(Sprite::kKind, spec));
    }
    static std::array<int, 4> Pixel(const Sprite& s, int x, int y) {
        // Pixels lie row by row, four bytes each. In the 2 x 3 picture, (1, 2) gives (2 * 2 + 1) *
        // 4 = 20, the start of the last pixel. Coordinates are not range-checked.
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) + static_cast<std::size_t>(x)) *
            4;
        return {s.rgba[i], s.rgba[i + 1], s.rgba[i + 2], s.rgba[i + 3]};
    }
    std::filesystem::path root;
};

TEST_F(SpriteTest, PicturesComeFromTheSpriteFolder) {
    SpriteRef red = Load(Value("icons/Red"));
    ASSERT_TRUE(red);
    EXPECT_EQ(red->width, 2);
    EXPECT_EQ(red->height, 3);
    EXPECT_EQ(Pixel(*red, 1, 2), (std::array<int, 4>{255, 0, 0, 128}));
    EXPECT_EQ(Load(Value("icons/Red")), red) << "named sprites are shared";
    EXPECT_THROW(Load(Value("Broken")), LoadError);
    EXPECT_THROW(DecodeSprite(kRedPng, 40, "cut short"), LoadError);
}

TEST_F(SpriteTest, MissingPicturesGetAStandInFromTheirName) {
    SpriteRef rocket = Load(Value("icons/Rocket"));
    ASSERT_TRUE(rocket);
    EXPECT_EQ(rocket->width, 64);
    EXPECT_EQ(Pixel(*rocket, 0, 0)[3], 0) << "rounded corner";
    EXPECT_EQ(Pixel(*rocket, 4, 32)[3], 255);
    int white = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) white += Pixel(*rocket, x, y) == std::array<int, 4>{255, 255, 255, 255};
    }
    EXPECT_GT(white, 100) << "the letter R";
    EXPECT_EQ(StandInFor("icons/Rocket").letter, "R");
    // With the cache empty the second load has to draw the picture anew, so equal bytes show that
    // drawing depends on the name alone. The bytes are compared, not the pointers, because this
    // may be a different object.
    AssetLibrary::Instance().ClearCache();
    EXPECT_EQ(Load(Value("icons/Rocket"))->rgba, rocket->rgba) << "the same name gives the same picture";

    SpriteRef fill = Load(Value("HealthFill"));
    EXPECT_EQ(Pixel(*fill, 0, 0), (std::array<int, 4>{255, 255, 255, 255}))
        << "plain surfaces are white, so tints show";
    EXPECT_TRUE(StandInFor("HealthFill").letter.empty());
    EXPECT_EQ(StandInFor("Knob").shape, StandInShape::Circle);
    // The letter is the first character of the last part of the name, digits included:
    // "icons/Rocket" gives R and "404" gives 4.
    EXPECT_EQ(StandInFor("404").letter, "4");

    SpriteRef made = Load(Value::MakeObject({{"shape", Value("diamond")},
                                             {"color", Value::MakeArray({Value(0), Value(0), Value(1)})},
                                             {"letter", Value("7")},
                                             {"size", Value::MakeArray({Value(32), Value(16)})}}));
    EXPECT_EQ(made->width, 32);
    EXPECT_EQ(made->height, 16);
    EXPECT_EQ(Pixel(*made, 16, 0)[3], 255) << "a diamond touches the middle of each side";
    EXPECT_EQ(Pixel(*made, 0, 0)[3], 0);
}

TEST_F(SpriteTest, PipsMarkTheLowerPartInARow) {
    // Adds one where white begins after a non-white pixel, so a pip several pixels wide counts
    // once: black, white, white, black, white makes 2 runs. Row 51 must exist in the sprite, which
    // holds for the 64-pixel default height.
    const auto pipsAt = [](const Sprite& s) {
        // Runs of letter-coloured pixels along the row the pips sit on.
        int runs = 0;
        bool inside = false;
        for (int x = 0; x < s.width; ++x) {
            const bool white = Pixel(s, x, 51) == std::array<int, 4>{255, 255, 255, 255};
            runs += white && !inside;
            inside = white;
        }
        return runs;
    };
    // A black plate keeps the background out of the count, and with no letter in the spec only
    // pips can be white. The case of 0 pips confirms that the row is otherwise empty.
    const Value black = Value::MakeArray({Value(0), Value(0), Value(0)});
    for (int pips : {0, 1, 3}) {
        SpriteRef badge =
            Load(Value::MakeObject({{"shape", Value("circle")}, {"color", black}, {"pips", Value(pips)}}));
        EXPECT_EQ(pipsAt(*badge), pips) << pips;
    }
    EXPECT_THROW(Load(Value::MakeObject({{"pips", Value(9)}})), LoadError);
}

/// How many pixels are mostly this colour (and mostly opaque).
int Count(const Sprite& s, std::array<int, 3> rgb) {
    int n = 0;
    for (int y = 0; y < s.height; ++y) {
        for (int x = 0; x < s.width; ++x) {
            const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) +
                                   static_cast<std::size_t>(x)) *
                                  4;
            // Soft edge pixels are left out: alpha must exceed 200 and each channel lie less than
            // 40 from its target. A wanted 1 accepts 216 to 255, a wanted 0 accepts 0 to 39.
            // Entries of rgb are therefore 0 or 1, not bytes.
            bool near = s.rgba[i + 3] > 200;
            for (int k = 0; k < 3; ++k)
                near = near && std::abs(s.rgba[i + static_cast<std::size_t>(k)] - rgb[k] * 255) < 40;
            n += near;
        }
    }
    return n;
}

TEST_F(SpriteTest, IconsAreGlyphsOfTheIconFontAndStandInsWithoutOne) {
    ASSERT_TRUE(IconFontAvailable()) << "the icon font (fonts-font-awesome) is part of the build set-up";
    for (const std::string& name : IconNames()) {
        // The glyph is drawn into a buffer sized by hand, which must hold width * height * 4
        // bytes. It starts fully transparent, so every pixel counted afterwards came from the
        // glyph.
        Sprite probe;
        probe.width = probe.height = 32;
        probe.rgba.assign(32 * 32 * 4, 0);
        EXPECT_TRUE(DrawIconGlyph(probe, IconCodepoint(name), {1, 1, 1, 1}, 0.8f)) << name;
        EXPECT_GT(Count(probe, {1, 1, 1}), 40) << name;
    }

    SpriteRef rocket = Load(ParseJson(R"({"icon": "rocket", "color": [1, 0, 0, 1]})", "spec"));
    ASSERT_TRUE(rocket);
    EXPECT_EQ(rocket->width, 64);
    EXPECT_GT(Count(*rocket, {1, 0, 0}), 300) << "the rocket, in red";
    EXPECT_EQ(Pixel(*rocket, 0, 0)[3], 0) << "nothing behind it";
    EXPECT_EQ(Count(*rocket, {1, 1, 1}), 0) << "no letter";

    SpriteRef shield = Load(Value("icons/Shield"));  // described in content/sprites/icons/Shield.json
    ASSERT_TRUE(shield);
    EXPECT_EQ(shield->name, "icons/Shield");
    EXPECT_GT(Count(*shield, {0, 0, 1}), 300) << "the glyph";
    EXPECT_GT(Count(*shield, {1, 1, 1}), 300) << "on its round white plate";
    EXPECT_EQ(Pixel(*shield, 0, 0)[3], 0);
    EXPECT_THROW(Load(Value("icons/Twice")), LoadError) << "a spec file naming another sprite";
    // EXPECT_THROW would not show the message, and here the text matters: it has to name both the
    // file and the unknown key, so that whoever wrote the spec can find the mistake.
    try {
        Load(Value("icons/Wrong"));
        ADD_FAILURE() << "no error";
    } catch (const LoadError& e) {
        EXPECT_NE(std::string(e.what()).find("Wrong.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("colour"), std::string::npos) << e.what();
    }

    SpriteRef grenade = Load(ParseJson(R"({"icon": "grenade"})", "spec"));  // a name the font lacks
    EXPECT_EQ(IconCodepoint("grenade"), 0u);
    EXPECT_GT(Count(*grenade, {1, 1, 1}), 100) << "the stand-in's letter G";
    EXPECT_THROW(Load(ParseJson(R"({"icon": "rocket", "scale": 0})", "spec")), LoadError);
}

TEST_F(SpriteTest, PicturesMadeInCodeAreDrawnAgainAtTheSizeShown) {
    // Expected sides round the shown size up, in coarser steps as it grows: 20.2 becomes 21, 33
    // becomes 34, 90 becomes 92 and 300 becomes 304. Nearby sizes can then share one drawing.
    struct Step {
        float shown;
        int side;
    };
    for (const Step& c : {Step{0.4f, 1}, Step{20.2f, 21}, Step{32.0f, 32}, Step{33.0f, 34}, Step{90.0f, 92},
                          Step{300.0f, 304}}) {
        EXPECT_EQ(Sprite::SizeStep(c.shown), c.side) << c.shown;
    }
    SpriteRef rocket = Load(Value("icons/Rocket"));  // a stand-in, 64 x 64
    const int letter = Count(*rocket, {1, 1, 1});
    const Sprite& big = rocket->AtSize(128.0f, 128.0f);
    EXPECT_EQ(big.width, 128);
    EXPECT_EQ(big.height, 128);
    // Doubling both sides gives four times the area. Edge pixels do not scale exactly, so the
    // count may be off by a quarter: a letter of 200 pixels allows 600 to 1000.
    EXPECT_NEAR(Count(big, {1, 1, 1}), letter * 4, letter) << "the same letter, four times the pixels";
    // Comparing addresses proves reuse: 127 rounds up to 128, so the drawing made above is
    // returned.
    EXPECT_EQ(&rocket->AtSize(127.0f, 128.0f), &big) << "drawn once for that size";
    EXPECT_EQ(&rocket->AtSize(64.0f, 64.0f), rocket.get()) << "its own size is itself";
    EXPECT_EQ(&Load(Value("icons/Red"))->AtSize(200.0f, 200.0f), Load(Value("icons/Red")).get())
        << "a picture from a file is shown as it is";
    SpriteRef star = Load(ParseJson(R"({"icon": "star"})", "spec"));  // keeps its sizes alive
    const Sprite& icon = star->AtSize(40.0f, 40.0f);
    EXPECT_EQ(icon.width, 40);
    EXPECT_GT(Count(icon, {1, 1, 1}), 150) << "the star, drawn at 40 px";
}

TEST_F(SpriteTest, NamesThatCouldLeaveTheFolderAreRefused) {
    for (const char* bad : {"../settings", "/etc/passwd", "a//b", "icons/..", "a\\b", "", "x;rm", "./a"}) {
        EXPECT_FALSE(IsSafeSpriteName(bad)) << bad;
        EXPECT_THROW(Load(Value(bad)), LoadError) << bad;
    }
    // Spaces, hyphens, brackets and letters outside ASCII are allowed, so the check must not be
    // narrowed to plain identifiers.
    for (const char* good : {"icons/NO-Powerup", "Page 01", "ranks/Rank_(3)", "menù/Sfondo"}) {
        EXPECT_TRUE(IsSafeSpriteName(good)) << good;
    }
    // An unknown shape, a zero side and a misspelt key each fail instead of being replaced by a
    // default.
    EXPECT_THROW(Load(Value::MakeObject({{"shape", Value("blob")}})), LoadError);
    EXPECT_THROW(Load(Value::MakeObject({{"size", Value::MakeArray({Value(0), Value(10)})}})), LoadError);
    EXPECT_THROW(Load(Value::MakeObject({{"colour", Value("red")}})), LoadError);
}

}  // namespace
}  // namespace platform::test
