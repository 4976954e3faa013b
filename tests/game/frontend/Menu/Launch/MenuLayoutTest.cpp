// The shipped menu scene where the player meets it first: the hub's title lines up with its
// buttons, the save notice covers nothing any screen draws, the right stick turns the showroom
// and the menu camera faces it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/Menu/MenuNotice.h"
#include "frontend/Menu/MenuScreen.h"
#include "platform/core/Assets.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"
#include "platform/input/InputSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteLoader.h"
#include "platform/ui/Text.h"
#include "tests/support/HubFixture.h"
#include "tests/support/TestFolder.h"

namespace launchtest {
namespace {

using namespace platform;
namespace fs = std::filesystem;

class MenuLayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        Content::SetRoot(std::string(CARCOMBAT_SOURCE_DIR) + "/content");
        Content::LoadTables();
        SetLogVerbose(false);
        AssetLibrary::Instance().ClearCache();
        RegisterTemplateLoader();
        RegisterSpriteLoader();
        dataDir = iotest::MakeFreshFolder("carcombat-menu-layout");
        DataFolder::Set(dataDir);
        SceneManager::LoadSceneNow("Main Menù_NEW");
    }
    void TearDown() override {
        world.Clear();
        DataFolder::Set({});
        fs::remove_all(dataDir);
    }

    static UiRect RectOf(const GameObject& object) { return PlacementOf(object).CanvasRect(); }
    static bool Overlap(const UiRect& a, const UiRect& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
    }
    /// What a screen draws that the player reads or presses: labels with text, buttons and
    /// pictures, not the backdrops that fill the whole canvas.
    static std::vector<GameObject*> Drawn(GameObject& screen, const UiRect& canvas) {
        std::vector<GameObject*> drawn;
        for (Graphic* g : screen.GetComponentsInChildren<Graphic>(true)) {
            const Text* text = dynamic_cast<const Text*>(g);
            if (text != nullptr && text->text.empty()) continue;
            if (g->color.a <= 0.0f) continue;
            const UiRect r = RectOf(g->gameObject());
            if (r.width >= canvas.width && r.height >= canvas.height) continue;
            drawn.push_back(&g->gameObject());
        }
        return drawn;
    }

    World world;
    fs::path dataDir;
};

TEST_F(MenuLayoutTest, TheHubTitleStartsAtTheLeftEdgeOfItsButtons) {
    GameObject* title = MenuScreen::FindScreen("Selection Menu/Title");
    ASSERT_NE(title, nullptr);
    const Text* text = title->GetComponent<Text>();
    const int column = static_cast<int>(text->alignment) % 3;
    EXPECT_EQ(column, 0) << "the title's text starts at its rectangle's left edge";
    for (const char* button : {"Start", "Garage", "Arena", "Mode", "Back"}) {
        GameObject* b = MenuScreen::FindScreen(std::string("Selection Menu/") + button);
        ASSERT_NE(b, nullptr) << button;
        EXPECT_FLOAT_EQ(RectOf(*title).x, RectOf(*b).x) << button;
    }
}

TEST_F(MenuLayoutTest, TheSaveNoticeCoversNothingAnyScreenShows) {
    MenuNotice* notice = MenuNotice::Show("Your save could not be read; a copy was kept as player.vx.bad.1.");
    ASSERT_NE(notice, nullptr);
    GameObject* canvasObject = MenuScreen::Canvas();
    const UiRect canvas = RectOf(*canvasObject);
    const UiRect noticeRect = RectOf(notice->gameObject());
    EXPECT_GE(noticeRect.x, canvas.x);
    EXPECT_LE(noticeRect.x + noticeRect.width, canvas.x + canvas.width);
    EXPECT_GE(noticeRect.y, canvas.y);
    for (const auto& child : canvasObject->children()) {
        if (child.get() == &notice->gameObject()) continue;
        for (GameObject* shown : Drawn(*child, canvas)) {
            EXPECT_FALSE(Overlap(RectOf(*shown), noticeRect)) << shown->Path() << " lies under the notice";
        }
    }
}

TEST_F(MenuLayoutTest, TheRightStickTurnsTheShowroomAndTheCameraFacesIt) {
    InputSystem& input = world.GetOrAddSystem<InputSystem>();
    world.Step(0.02f);
    GameObject* turntable = GameObject::Find("Piattaforma");
    ASSERT_NE(turntable, nullptr);
    // The menu camera was turned to its aim on the turntable's axis, over the showroom car.
    GameObject* camera = GameObject::Find("MenuCamera");
    GameObject* aim = &turntable->transform().Find("CameraAim")->gameObject();
    const Vector3 toAim = math::Normalized(aim->transform().position() - camera->transform().position());
    EXPECT_NEAR(math::Dot(camera->transform().forward(), toAim), 1.0f, 1e-5f);
    EXPECT_NEAR(camera->transform().eulerAngles().x, 10.0f, 0.05f) << "the shops' stored view of it";

    for (int i = 0; i < 60; ++i) world.Step(0.02f);  // the splash is done; the car is on the turntable
    const Quaternion before = turntable->transform().rotation();
    input.SetControl("pad1:rightx", 1.0f);
    for (int i = 0; i < 50; ++i) world.Step(0.02f);  // 50 physics steps of 0.1 degrees
    input.SetControl("pad1:rightx", 0.0f);
    const Quaternion after = turntable->transform().rotation();
    const float turned = math::Angle(before, after);
    EXPECT_NEAR(turned, 5.0f, 0.2f);
    // About the world's up axis: the platform stays level.
    EXPECT_NEAR(math::Dot(turntable->transform().forward(), math::kUp), 1.0f, 1e-4f);
    world.Step(0.02f);
    EXPECT_NEAR(math::Angle(after, turntable->transform().rotation()), 0.0f, 1e-4f) << "still once let go";
}

}  // namespace
}  // namespace launchtest
