// The pictures a player looks at, as the content gives them: every item, button and banner of the
// HUD is an icon glyph (no letter stand-in), every described sprite loads, and the level cards show
// pictures rendered from the arenas at the size the card draws them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "frontend/Menu/LevelMenuManager.h"
#include "platform/core/Assets.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/data/Json.h"
#include "platform/data/SceneLoader.h"
#include "platform/ui/IconFont.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLoader.h"

namespace {

using namespace platform;

class PictureContentTest : public ::testing::Test {
protected:
    void SetUp() override {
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
    World world;
};

TEST_F(PictureContentTest, EveryDescribedSpriteLoadsAndEveryIconHasItsGlyph) {
    ASSERT_TRUE(IconFontAvailable());
    const std::filesystem::path root = Content::Path("sprites");
    int described = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        if (entry.path().extension() != ".json") continue;
        const std::string name = std::filesystem::relative(entry.path(), root).replace_extension().string();
        SCOPED_TRACE(name);
        const Value spec = ReadJsonFile(entry.path().string());
        if (const Value* icon = spec.Find("icon")) {
            EXPECT_NE(IconCodepoint(icon->AsString()), 0u);
        }
        EXPECT_NO_THROW(AssetLibrary::Instance().Load(Sprite::kKind, Value(name)));
        ++described;
    }
    EXPECT_GT(described, 20);
}

TEST_F(PictureContentTest, TheHudsItemsButtonsAndBannersAreGlyphs) {
    for (const char* hud : {"ui/HUD", "ui/HUD_P2"}) {
        GameObject& ui = Make(hud);
        int icons = 0;
        for (Image* image : ui.GetComponentsInChildren<Image>(true)) {
            if (!image->sprite) continue;
            const std::string& name = image->sprite->name;
            const bool shown = name.rfind("icons/", 0) == 0 || name.rfind("buttons/", 0) == 0 ||
                               name.rfind("banners/", 0) == 0;
            if (!shown || name == "buttons/Panel") continue;
            SCOPED_TRACE(std::string(hud) + " " + image->gameObject().name() + " " + name);
            const std::filesystem::path described = Content::Path("sprites/" + name + ".json");
            ASSERT_TRUE(std::filesystem::exists(described)) << "a picture, not the name's letter";
            EXPECT_NE(IconCodepoint(ReadJsonFile(described.string()).Find("icon")->AsString()), 0u);
            ++icons;
        }
        EXPECT_GE(icons, 15 + 1 + 4) << hud << ": the item icons, the fire button and the banners";
    }
}

TEST_F(PictureContentTest, TheLevelCardsShowTheArenasAtTheCardsSize) {
    GameObject& screen = Make("menu/screens/LevelMenu");
    const auto* levels = screen.GetComponent<LevelMenuManager>();
    ASSERT_NE(levels, nullptr);
    const auto* card = levels->Box->GetComponent<RectTransform>();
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

}  // namespace
