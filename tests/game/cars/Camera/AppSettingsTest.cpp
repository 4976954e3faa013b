// Display settings by device and screen height, and that a scene's start applies them.
#include <gtest/gtest.h>

#include "cars/Camera/AppSettings.h"
#include "platform/core/World.h"
#include "platform/render/RenderSettings.h"

namespace {

using namespace platform;

// Checks AppSettings at two levels: Choose as a plain function over a table of devices, heights
// and player counts, and the component in a scene, where the first step must pass the choice on to
// the render pipeline and the frame rate. The scene test sets the device and screen size and
// creates the tagged cars before that step, because the choice depends on them.
TEST(AppSettingsTest, TheTableByDevice) {
    struct Case {
        DeviceType device;
        int height;
        bool twoPlayers;
        float scale;
        int depth;
        int fps;
    };
    const Case cases[] = {
        {DeviceType::Desktop, 1080, false, 1.0f, 1, 144},
        {DeviceType::Desktop, 1080, true, 1.0f, 0, 144},
        {DeviceType::Console, 2160, false, 0.5f, 1, 120},
        {DeviceType::Console, 1800, true, 0.45f, 0, 120},  // exactly 1800: the top band
        {DeviceType::Console, 1799, false, 0.75f, 1, 120},
        {DeviceType::Console, 1200, true, 0.625f, 0, 120},  // exactly 1200: the middle band
        {DeviceType::Console, 1199, false, 1.0f, 1, 120},
        {DeviceType::Console, 720, true, 0.83f, 0, 120},
        {DeviceType::Handheld, 1080, true, 0.7f, 1, 120},
        {DeviceType::Unknown, 1080, true, 1.0f, -1, 33},  // frameRate's own value, depth unchanged
    };
    for (const Case& c : cases) {
        // The 33 passed as the current frame rate matches no other row's result, so the Unknown
        // row can pass only if that value is handed through.
        const AppSettings::Choice got = AppSettings::Choose(c.device, c.height, c.twoPlayers, 33);
        EXPECT_FLOAT_EQ(got.renderScale, c.scale) << static_cast<int>(c.device) << " " << c.height;
        EXPECT_EQ(got.depthTexture, c.depth) << static_cast<int>(c.device) << " " << c.height;
        EXPECT_EQ(got.frameRate, c.fps) << static_cast<int>(c.device) << " " << c.height;
    }
}

TEST(AppSettingsTest, StartAppliesTheChoiceForTheCarsInTheScene) {
    World world;
    Application::SetDeviceType(DeviceType::Console);
    Application::SetScreenSize(1920, 1200);
    GameObject::Create("One").SetTag("Player");
    GameObject::Create("Two").SetTag("Player2");
    auto& settings = GameObject::Create("AppSettings").AddComponent<AppSettings>();
    world.Step(0.02f);
    EXPECT_EQ(settings.device, DeviceType::Console);
    // A console at height 1200 with both players present is the table's 0.625 row, which also
    // expects the depth texture off.
    EXPECT_FLOAT_EQ(settings.renderScale, 0.625f);
    EXPECT_FLOAT_EQ(RenderPipeline::renderScale(), 0.625f);
    EXPECT_FALSE(RenderPipeline::depthTextureEnabled());
    EXPECT_EQ(Application::targetFrameRate(), 120);
    // Device type and frame rate are set through static calls, not on this World, so they are put
    // back by hand for the tests that run later in the same process.
    Application::SetDeviceType(DeviceType::Desktop);
    Application::SetTargetFrameRate(0);
}

}  // namespace
