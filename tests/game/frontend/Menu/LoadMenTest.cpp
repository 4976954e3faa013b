/*
 * Covers the loading panel in two ways: its display alone, fed with chosen progress values, and
 * whole loads started on the panel in a small test scene. In the scene tests LoadLevel starts the
 * work and world.Step carries it on, so the outcome is read after a run of frames. A load that
 * succeeds removes the panel together with its scene, while one that fails leaves both in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontend/Menu/LoadMen.h"
#include "platform/core/Assets.h"
#include "platform/core/World.h"
#include "platform/data/Content.h"
#include "platform/data/SceneLoader.h"
#include "platform/data/SceneManager.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {

using namespace platform;

TEST(LoadMenProgressTest, BarAndPercentageFollowTheLoadProgress) {
    World world;
    GameObject& panel = GameObject::Create("LoadingMenu");
    LoadMen& loading = panel.AddComponent<LoadMen>();
    Text& label = GameObject::Create("Percent", &panel.transform()).AddComponent<Text>();
    Image& bar = GameObject::Create("Bar", &panel.transform()).AddComponent<Image>();
    loading.loadT = &label;
    loading.loadI = &bar;

    struct Case {
        float progress;
        const char* text;
        float fill;
    };
    // Progress counts as full at 0.9, so the fill is progress / 0.9 held between 0 and 1: 0.45
    // gives 0.5 and 1.0 gives 1. The text cuts off the fraction: 0.899 gives 99.9 and reads "99%",
    // so "100%" waits for 0.9. At 0.63 a result just under 70 would be cut to 69, which this case
    // guards.
    const Case cases[] = {
        {0.0f, "0%", 0.0f},         {0.45f, "50%", 0.5f},
        {0.3f, "33%", 1.0f / 3.0f},  // truncated, not rounded
        {0.63f, "70%", 0.7f},       {0.899f, "99%", 0.899f / 0.9f},
        {0.9f, "100%", 1.0f},       {1.0f, "100%", 1.0f},  // clamped
        {-0.2f, "0%", 0.0f},
    };
    for (const Case& c : cases) {
        loading.ShowProgress(c.progress);
        EXPECT_EQ(label.text, c.text) << c.progress;
        EXPECT_NEAR(bar.fillAmount(), c.fill, 1e-6f) << c.progress;
    }

    // A panel whose label or bar went missing still shows what it has.
    loading.loadT.Reset();
    // The last case left the bar at 0, so reaching 0.5 shows that the missing label did not stop
    // the update.
    loading.ShowProgress(0.45f);
    EXPECT_NEAR(bar.fillAmount(), 0.5f, 1e-6f);
}

class LoadMenSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Content has to be open before the scene is loaded, because the scene is read from it.
        Content::Open(std::string(CARCOMBAT_SOURCE_DIR) + "/tests/game/frontend/Menu/content");
        SceneManager::LoadSceneNow("Start");
    }
    World world;
};

TEST_F(LoadMenSceneTest, LoadLevelEndsInTheNamedSceneShowingTheProgressOnTheWay) {
    GameObject* canvas = GameObject::Find("Canvas");
    ASSERT_NE(canvas, nullptr);
    Transform* found = canvas->transform().Find("LoadingMenu");
    ASSERT_NE(found, nullptr);
    GameObject* panel = &found->gameObject();
    LoadMen* loading = panel->GetComponent<LoadMen>();
    ASSERT_NE(loading, nullptr);
    ASSERT_TRUE(loading->loadT && loading->loadI) << "the scene sets the label and the bar";

    // As a launch does it: the panel on, the load started on it, the screen that asked switched off.
    panel->SetActive(true);
    loading->LoadLevel("Small");
    // The load runs on the panel, so switching off the screen that asked for it must not stop it.
    GameObject::Find("Selection Menu")->SetActive(false);

    std::vector<float> fills;
    std::vector<std::string> labels;
    // Samples are taken before each frame. The scene name is tested first because the panel, and
    // loading with it, goes away in the switch and must not be touched afterwards. The limit of 60
    // frames ends the loop if the scene is not reached.
    for (int frame = 0; frame < 60 && SceneManager::ActiveSceneName() != "Small"; ++frame) {
        if (Image* bar = loading->loadI.Get()) fills.push_back(bar->fillAmount());
        if (Text* label = loading->loadT.Get()) labels.push_back(label->text);
        world.Step(0.02f);
    }
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Small");
    EXPECT_NE(GameObject::Find("Arena"), nullptr);
    EXPECT_EQ(GameObject::Find("Canvas"), nullptr) << "the panel went with the old scene";
    ASSERT_GE(fills.size(), 2u) << "the load spread over frames";
    // The bar may stand still between frames but must not run backwards.
    for (std::size_t i = 1; i < fills.size(); ++i) EXPECT_GE(fills[i], fills[i - 1]);
    for (const std::string& text : labels) {
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.back(), '%');
    }
}

TEST_F(LoadMenSceneTest, APanelLeftOffIsShownAndAnUnknownSceneKeepsTheCurrentOne) {
    // The panel is off in the scene, so the search has to include inactive objects.
    LoadMen* loading = GameObject::Find("Canvas")->GetComponentInChildren<LoadMen>(true);
    ASSERT_NE(loading, nullptr);
    loading->LoadLevel("Nowhere");
    EXPECT_TRUE(loading->gameObject().activeInHierarchy()) << "the load runs on the panel, so it is shown";
    // Gives the load ten frames to fail; the current scene and its panel must still be there
    // afterwards.
    for (int frame = 0; frame < 10; ++frame) world.Step(0.02f);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Start");
    EXPECT_NE(GameObject::Find("LoadingMenu"), nullptr);
}

}  // namespace
