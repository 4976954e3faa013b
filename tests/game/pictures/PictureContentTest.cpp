// The pictures a player looks at, as the content gives them: every item, button and banner of the
// HUD is an icon glyph (no letter stand-in), every described sprite loads, the level cards show
// pictures rendered from the arenas at the size the card draws them, and the tutorial's pages and
// the picture guide show views rendered from the game at the size their screens draw them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include "frontend/Menu/LevelMenuManager.h"
#include "frontend/Menu/WikiManager.h"
#include "platform/core/Assets.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/data/Json.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/IconFont.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"

namespace {

using namespace platform;

class PictureContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The root comes first because the tables are read from under it. The cache is then
        // emptied so that assets loaded by an earlier test are not reused, and the loaders are
        // registered before a test asks for a template or sprite.
        Content::SetRoot(std::string(CARCOMBAT_SOURCE_DIR) + "/content");
        Content::LoadTables();
        AssetLibrary::Instance().ClearCache();
        RegisterTemplateLoader();
        RegisterSpriteLoader();
    }
    static GameObject& Make(const std::string& name) {
        auto t =
            std::dynamic_pointer_cast<Template>(AssetLibrary::Instance().Load(Template::kKind, Value(name)));
        return Instantiate(t);
    }
    // Constructed with the fixture, before SetUp runs, and destroyed with it, so objects made by
    // one test are not there in the next.
    World world;
};

/// How many colours a picture holds: a view of a scene has hundreds or more, a flat stand-in a few
/// dozen (its shape, its letter and their smoothed edges).
std::size_t ColoursIn(const Sprite& picture) {
    std::set<std::uint32_t> colours;
    // A pixel takes four bytes. The bound i + 3 skips an incomplete pixel at the end, and an empty
    // picture gives 0.
    for (std::size_t i = 0; i + 3 < picture.rgba.size(); i += 4) {
        // Packs red, green and blue into one number, so 255, 128, 0 becomes 0xFF8000. The fourth
        // byte is left out: pixels that differ only there count as one colour.
        colours.insert(static_cast<std::uint32_t>(picture.rgba[i]) << 16 |
                       static_cast<std::uint32_t>(picture.rgba[i + 1]) << 8 | picture.rgba[i + 2]);
    }
    return colours.size();
}

constexpr std::size_t kViewColours = 200;

/// A picture read from its PNG under content/sprites/ (not made in code), drawn 1:1 in its element.
void ExpectRenderedView(const SpriteRef& picture, const std::string& folder, const RectTransform& shownIn) {
    ASSERT_TRUE(picture);
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // name begins with the folder.
    EXPECT_EQ(picture->name.rfind(folder + "/", 0), 0u) << picture->name;
    EXPECT_TRUE(std::filesystem::exists(Content::Path("sprites/" + picture->name + ".png"))) << picture->name;
    EXPECT_FALSE(picture->redraw) << picture->name << ": a rendered view, not a stand-in";
    // Sizes must be equal, not merely close, because a picture of another size would be scaled
    // when drawn.
    EXPECT_EQ(picture->width, static_cast<int>(shownIn.sizeDelta.x));
    EXPECT_EQ(picture->height, static_cast<int>(shownIn.sizeDelta.y));
    EXPECT_GT(ColoursIn(*picture), kViewColours) << picture->name << ": a view of the game, not a flat card";
}

std::string PageName(int number) {
    char name[8];
    // Pads to two digits, so 1 gives Page01 and 29 gives Page29. Six characters and the closing
    // zero fit the eight bytes.
    std::snprintf(name, sizeof name, "Page%02d", number);
    return name;
}

TEST_F(PictureContentTest, EveryDescribedSpriteLoadsAndEveryIconHasItsGlyph) {
    ASSERT_TRUE(IconFontAvailable());
    const std::filesystem::path root = Content::Path("sprites");
    int described = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        // The sprite's name is its path below sprites/ without the extension: a/b.json is loaded
        // as a/b.
        const std::string name = std::filesystem::relative(entry.path(), root).replace_extension().string();
        SCOPED_TRACE(name);
        const Value spec = ReadJsonFile(entry.path().string());
        // The icon entry is optional here. A description without one still has to load.
        if (const Value* icon = spec.Find("icon")) {
            EXPECT_NE(IconCodepoint(icon->AsString()), 0u);
        }
        EXPECT_NO_THROW(AssetLibrary::Instance().Load(Sprite::kKind, Value(name)));
        ++described;
    }
    // Without this check an empty or misplaced folder would pass, since the loop would have
    // nothing to test.
    EXPECT_GT(described, 20);
}

TEST_F(PictureContentTest, TheHudsItemsButtonsAndBannersAreGlyphs) {
    for (const char* hud : {"ui/HUD", "ui/HUD_P2"}) {
        GameObject& ui = Make(hud);
        int icons = 0;
        for (Image* image : ui.GetComponentsInChildren<Image>(true)) {
            if (!image->sprite) continue;
            const std::string& name = image->sprite->name;
            // Only these three folders hold pictures that must be glyphs. Other sprites of the
            // HUD, and the button panel, are passed over.
            const bool shown = name.rfind("icons/", 0) == 0 || name.rfind("buttons/", 0) == 0 ||
                               name.rfind("banners/", 0) == 0;
            if (!shown || name == "buttons/Panel") continue;
            SCOPED_TRACE(std::string(hud) + " " + image->gameObject().name() + " " + name);
            const std::filesystem::path described = Content::Path("sprites/" + name + ".json");
            ASSERT_TRUE(std::filesystem::exists(described)) << "a picture, not the name's letter";
            EXPECT_NE(IconCodepoint(ReadJsonFile(described.string()).Find("icon")->AsString()), 0u);
            ++icons;
        }
        // A lower bound of 20 for each HUD, so the test cannot pass because its filter matched too
        // little.
        EXPECT_GE(icons, 15 + 1 + 4) << hud << ": the item icons, the fire button and the banners";
    }
}

TEST_F(PictureContentTest, TheLevelCardsShowTheArenasAtTheCardsSize) {
    GameObject& screen = Make("menu/screens/LevelMenu");
    const auto* levels = screen.GetComponent<LevelMenuManager>();
    ASSERT_NE(levels, nullptr);
    const auto* card = levels->Box->GetComponent<RectTransform>();
    // The loop below uses one index for both lists, so their lengths have to agree first.
    ASSERT_EQ(levels->Images.size(), levels->names.size());
    for (std::size_t i = 0; i < levels->Images.size(); ++i) {
        const SpriteRef& picture = levels->Images[i];
        SCOPED_TRACE(levels->names[i]);
        ASSERT_TRUE(picture);
        EXPECT_TRUE(std::filesystem::exists(Content::Path("sprites/levels/" + levels->names[i] + ".png")));
        EXPECT_FALSE(picture->redraw) << "rendered from the arena, not a stand-in";
        EXPECT_EQ(picture->width, static_cast<int>(card->sizeDelta.x));
        EXPECT_EQ(picture->height, static_cast<int>(card->sizeDelta.y));
    }
}

TEST_F(PictureContentTest, TheColourCountTellsAStandInFromAView) {
    StandInSprite card;
    card.width = 640;
    card.height = 360;
    card.letter = "W";
    card.pips = 3;
    // Proves the threshold from the other side: a large card with a letter and pips still stays
    // below it, so the colour check can tell the two apart.
    EXPECT_LT(ColoursIn(*MakeStandInSprite(card, "tutorial/Goal")), kViewColours);
}

TEST_F(PictureContentTest, EveryTutorialPageShowsItsOwnViewOfTheGameWithItsCaption) {
    GameObject& screen = Make("menu/screens/TutorialImage");
    std::set<std::string> pictures;
    std::set<std::string> captions;
    for (int number = 1; number <= 29; ++number) {
        const std::string name = PageName(number);
        SCOPED_TRACE(name);
        Transform* page = screen.transform().Find(name);
        ASSERT_NE(page, nullptr);
        Transform* picture = page->Find("Picture");
        ASSERT_NE(picture, nullptr);
        const auto* image = picture->gameObject().GetComponent<Image>();
        ASSERT_NE(image, nullptr);
        ExpectRenderedView(image->sprite, "tutorial", *picture->gameObject().GetComponent<RectTransform>());
        // Sets keep one copy of equal entries, so a picture or caption used on two pages leaves
        // fewer than 29 at the end.
        pictures.insert(image->sprite->name);

        // The page says what the picture shows in its own text, over the screen, not in the picture.
        for (const char* label : {"Topic", "Text"}) {
            Transform* text = page->Find(label);
            ASSERT_NE(text, nullptr) << label;
            EXPECT_FALSE(text->gameObject().GetComponent<Text>()->text.empty()) << label;
        }
        captions.insert(page->Find("Text")->gameObject().GetComponent<Text>()->text);

        // Item icons and control hints are the glyphs the HUD shows, never a letter.
        for (Image* shown : page->gameObject().GetComponentsInChildren<Image>(true)) {
            // The page's main picture is a rendered view and was checked above; only the smaller
            // images on the page need a description.
            if (shown == image || !shown->sprite) continue;
            SCOPED_TRACE(shown->gameObject().name() + " " + shown->sprite->name);
            const std::filesystem::path described = Content::Path("sprites/" + shown->sprite->name + ".json");
            ASSERT_TRUE(std::filesystem::exists(described));
            const Value spec = ReadJsonFile(described.string());
            if (const Value* icon = spec.Find("icon")) {
                EXPECT_NE(IconCodepoint(icon->AsString()), 0u);
            }
        }
    }
    EXPECT_EQ(pictures.size(), 29u) << "every page its own picture";
    EXPECT_EQ(captions.size(), 29u) << "every page its own caption";
}

TEST_F(PictureContentTest, TheGuideShowsThreeViewsOfTheGameAtItsPicturesSize) {
    GameObject& guide = Make("menu/screens/Wiki");
    const auto* wiki = guide.GetComponent<WikiManager>();
    ASSERT_NE(wiki, nullptr);
    ASSERT_EQ(wiki->images.size(), 3u);
    const auto* space = wiki->imageSpace->gameObject().GetComponent<RectTransform>();
    std::set<std::string> names;
    for (const SpriteRef& picture : wiki->images) {
        // The trace is built before the picture is checked, so an empty reference needs its own
        // text here.
        SCOPED_TRACE(picture ? picture->name : "none");
        ExpectRenderedView(picture, "guide", *space);
        names.insert(picture->name);
    }
    EXPECT_EQ(names.size(), 3u);
}

}  // namespace
