// Opens a real window (OpenGL 3.3 core). Without a display the tests skip; CI runs them under
// xvfb-run with Mesa's software renderer.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Painter2D.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Effects.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

// The GL driver (Mesa, loaded and unloaded at run time) and D-Bus keep allocations past exit that
// the leak checker cannot attribute; the engine's own code is leak-checked by render_tests.
extern "C" const char* __lsan_default_options() {
    // LeakSanitizer looks this function up by its exact C name at start-up, so neither the name
    // nor the C linkage may change. In a build without the sanitizer nothing calls it.
    return "detect_leaks=0";
}

namespace platform::test {
namespace {

// A decoded screenshot with three bytes per pixel, rows packed without padding and the top row
// first. After a failed load rgb is empty, so a test has to check the size before it samples.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    // Does no bounds check: x must lie in 0..width-1 and y in 0..height-1, with y counted down
    // from the top. In a 640-wide picture pixel (3, 2) starts at byte (2 * 640 + 3) * 3 = 3849.
    // Alpha is not stored, so it comes back as 1.
    Color At(int x, int y) const {
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[i] / 255.0f, rgb[i + 1] / 255.0f, rgb[i + 2] / 255.0f, 1.0f};
    }
};

Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    // The final 3 makes stb_image convert to RGB whatever the file holds, which the three-byte
    // stride in At relies on; channels receives the file's own count and is not used.
    stbi_uc* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (data == nullptr) return p;
    // The pixels are copied because stb_image owns its buffer, which is released on the next line.
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
    stbi_image_free(data);
    return p;
}

// Opens a fresh 640 x 360 window for a test and closes it afterwards. The helpers put objects into
// the scene, and the tests drive the frames themselves through world.Step.
class WindowSmokeTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        // GTEST_SKIP returns from SetUp here and the test body does not run, but TearDown still
        // does. That is why render starts as null and is checked there.
        if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display (run under xvfb-run)";
        render = &world.GetOrAddSystem<RenderSystem>();
        std::string error;
        ASSERT_TRUE(render->OpenWindow({"Car Combat Arena - smoke test", 640, 360, false, false}, &error))
            << error;
        Application::SetTargetFrameRate(0);
    }
    void TearDown() override {
        if (render != nullptr) render->CloseWindow();
    }

    MeshRenderer& Box(const char* name, const Vector3& at, const Color& color,
                      const Vector3& size = Vector3(2.0f)) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(at);
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.mesh = Mesh::Box(size);
        r.material()->SetMainColor(color);
        return r;
    }
    Camera& MakeCamera(const Vector3& at, const Vector3& lookAt) {
        GameObject& o = GameObject::Create("Main Camera");
        o.SetTag("MainCamera");
        // The position has to be set first, since LookAt derives the rotation from where the
        // object stands.
        o.transform().SetPosition(at);
        o.transform().LookAt(lookAt);
        return o.AddComponent<Camera>();
    }

    World world;
    // Points at a system obtained from world, so it is not deleted here. TearDown runs before the
    // members are destroyed, which keeps the pointer valid while the window closes.
    RenderSystem* render = nullptr;
};

TEST_F(WindowSmokeTest, ABoxACameraAndALabelShowInTheScreenshot) {
    RenderSettings::SetSkyColor({0.2f, 0.3f, 0.8f, 1.0f});
    Box("Red box", {0.0f, 0.0f, 0.0f}, {0.9f, 0.05f, 0.05f, 1.0f});
    Box("Green box", {3.5f, 0.0f, 0.0f}, {0.05f, 0.85f, 0.1f, 1.0f}, Vector3(1.0f));
    Camera& camera = MakeCamera({0.0f, 1.5f, -7.0f}, {0.0f, 0.0f, 0.0f});
    // The pass draws while world.Step renders, so the painter is fetched inside it. A failed
    // ASSERT_NE leaves only the lambda, not the test. The returned id is needed to remove the pass
    // later.
    const int overlay = render->AddOverlayPass([] {
        Painter2D* p = Painter2D::Current();
        ASSERT_NE(p, nullptr);
        p->FillRect({10.0f, 10.0f, 260.0f, 40.0f}, {0.0f, 0.0f, 0.0f, 0.8f});
        p->Text({10.0f, 10.0f, 260.0f, 40.0f}, "Car Combat Arena", 28.0f, {1.0f, 1.0f, 1.0f, 1.0f},
                TextAlign::Center);
    });
    EXPECT_GT(Painter2D::Current()->MeasureText("Car Combat Arena", 28.0f), 100.0f);

    const std::string path = ::testing::TempDir() + "/render_smoke.png";
    // Removing a file left by an earlier run keeps an old picture from being read as this run's
    // result.
    std::filesystem::remove(path);
    render->ScheduleScreenshot(path, 0.1);
    // Four steps of 0.05 s make 0.2 s of game time, so the screenshot due at 0.1 s falls within
    // the loop and frames still follow it. The count of exactly 1 below also shows that it is not
    // taken again.
    for (int i = 0; i < 4; ++i) world.Step(0.05f);
    render->RemoveOverlayPass(overlay);
    ASSERT_EQ(render->screenshotsWritten(), 1) << render->screenshotError();
    const Picture pic = Load(path);
    // These are assertions rather than expectations because the sampling below indexes the pixels
    // without a bounds check.
    ASSERT_EQ(pic.width, render->width());
    ASSERT_EQ(pic.height, render->height());
    std::cout << "screenshot " << path << " (" << pic.width << "x" << pic.height << ") on "
              << render->gpuName() << "\n";

    // Not blank: sky, box faces and text make many colours.
    std::set<std::uint32_t> colours;
    // Packs a pixel into one number, so (255, 128, 0) becomes 0xFF8000. Writing the bound as i + 2
    // < size() also copes with an empty picture, where size() - 2 would wrap around.
    for (std::size_t i = 0; i + 2 < pic.rgb.size(); i += 3) {
        colours.insert(pic.rgb[i] << 16 | pic.rgb[i + 1] << 8 | pic.rgb[i + 2]);
    }
    EXPECT_GT(colours.size(), 20u);

    // The red box where the camera sees its centre; the green one to its right; sky around.
    const float sx = static_cast<float>(pic.width) / static_cast<float>(Application::screenWidth());
    // Samples the picture where the camera projects a world point. The parameter hides the
    // fixture's world inside the lambda. The projected y is used directly as a row, so both count
    // down from the top.
    auto at = [&](const Vector3& world) {
        const Vector3 s = camera.WorldToScreenPoint(world);
        return pic.At(static_cast<int>(s.x * sx), static_cast<int>(s.y * sx));
    };
    // The box is 2 units wide and centred on the origin, so its near face lies at z = -1; the
    // 1-unit green box below has its near face at z = -0.5.
    const Color red = at({0.0f, 0.0f, -1.0f});  // the face towards the camera
    EXPECT_GT(red.r, 0.3f);
    EXPECT_LT(red.g, 0.1f);
    EXPECT_LT(red.b, 0.1f);
    const Vector3 greenOnScreen = camera.WorldToScreenPoint({3.5f, 0.0f, -0.5f});
    EXPECT_GT(greenOnScreen.x, camera.WorldToScreenPoint({0.0f, 0.0f, 0.0f}).x);
    const Color green = at({3.5f, 0.0f, -0.5f});
    EXPECT_GT(green.g, 0.3f);
    EXPECT_LT(green.r, 0.1f);
    // The top right corner is clear of the label, which ends at x = 270 of 640. The tolerance of
    // 0.02 is about five of the 255 levels.
    const Color sky = pic.At(pic.width - 5, 5);
    EXPECT_NEAR(sky.r, 0.2f, 0.02f);
    EXPECT_NEAR(sky.g, 0.3f, 0.02f);
    EXPECT_NEAR(sky.b, 0.8f, 0.02f);

    // The label: white glyphs on its dark band, nothing white outside it at that height.
    int white = 0;
    int dark = 0;
    // The scan stays 2 pixels inside the label's rectangle of 10..270 by 10..50, to keep clear of
    // its edges. Black at 0.8 over the sky leaves a fifth of it, about (0.04, 0.06, 0.16), hence
    // the higher limit for blue in the dark count.
    for (int y = static_cast<int>(12 * sx); y < static_cast<int>(48 * sx); ++y) {
        for (int x = static_cast<int>(12 * sx); x < static_cast<int>(268 * sx); ++x) {
            const Color c = pic.At(x, y);
            if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) ++white;
            if (c.r < 0.15f && c.g < 0.15f && c.b < 0.25f) ++dark;
        }
    }
    EXPECT_GT(white, 150);
    EXPECT_GT(dark, 2000);
}

TEST_F(WindowSmokeTest, SplitViewportsAndRenderScaleDrawWhereTheyShould) {
    // With a black sky, a camera that ignored its own background colour would fail both corner
    // checks.
    RenderSettings::SetSkyColor({0.0f, 0.0f, 0.0f, 1.0f});
    Box("Red box", {0.0f, 0.0f, 0.0f}, {0.9f, 0.05f, 0.05f, 1.0f});
    Camera& top = MakeCamera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    // Viewport y counts up from the bottom. This rectangle spans 0.5..1.5 and the lower one
    // -0.5..0.5, so each must be cut to the half that is on the screen, and its view centred in
    // that half.
    top.rect = {0.0f, 0.5f, 1.0f, 1.0f};
    top.clearFlags = CameraClearFlags::SolidColor;
    top.backgroundColor = {0.0f, 0.0f, 1.0f, 1.0f};
    Camera& bottom = MakeCamera({0.0f, 0.0f, -6.0f}, {0.0f, 0.0f, 0.0f});
    bottom.rect = {0.0f, -0.5f, 1.0f, 1.0f};
    bottom.clearFlags = CameraClearFlags::SolidColor;
    bottom.backgroundColor = {0.0f, 1.0f, 0.0f, 1.0f};
    RenderPipeline::SetRenderScale(0.5f);
    const std::string path = ::testing::TempDir() + "/render_split.png";
    // Unlike the scheduled screenshot above, this one is due with the next frame, so a single step
    // is enough.
    render->RequestScreenshot(path);
    world.Step(0.02f);
    ASSERT_EQ(render->screenshotsWritten(), 1) << render->screenshotError();
    const Picture pic = Load(path);
    ASSERT_GT(pic.width, 0);
    const Color topCorner = pic.At(3, 3);
    const Color bottomCorner = pic.At(3, pic.height - 4);
    EXPECT_GT(topCorner.b, 0.9f);
    EXPECT_LT(topCorner.g, 0.1f);
    EXPECT_GT(bottomCorner.g, 0.9f);
    EXPECT_LT(bottomCorner.b, 0.1f);
    // A quarter and three quarters of the height are the centres of the two visible halves, where
    // both cameras look straight at the box.
    const Color topBox = pic.At(pic.width / 2, pic.height / 4);
    const Color bottomBox = pic.At(pic.width / 2, pic.height * 3 / 4);
    EXPECT_GT(topBox.r, 0.3f);
    EXPECT_GT(bottomBox.r, 0.3f);
    EXPECT_LT(topBox.b, 0.1f);
    EXPECT_LT(bottomBox.g, 0.1f);
}

TEST_F(WindowSmokeTest, AFewBoxesAndAMovingCameraKeepDrawing) {
    RenderSettings::SetSkybox(Material::Create("TestSky", {0.25f, 0.45f, 0.9f, 1.0f}, "sky"));
    GameObject& ground = GameObject::Create("Ground");
    MeshRenderer& g = ground.AddComponent<MeshRenderer>();
    g.mesh = Mesh::Plane({60.0f, 1.0f, 60.0f});
    g.material()->SetMainColor({0.55f, 0.5f, 0.4f, 1.0f});
    const Color palette[] = {
        {0.9f, 0.1f, 0.1f, 1}, {0.1f, 0.7f, 0.2f, 1}, {0.2f, 0.3f, 0.9f, 1}, {0.9f, 0.8f, 0.1f, 1}};
    for (int i = 0; i < 12; ++i) {
        // Spaces twelve boxes 30 degrees apart on a circle of radius 8: i = 3 gives a quarter turn
        // and the position (0, 1, 8). At y = 1 a 2-unit box stands on the plane y = 0.
        const float a = static_cast<float>(i) / 12.0f * 2.0f * math::kPi;
        Box("Box", {std::cos(a) * 8.0f, 1.0f, std::sin(a) * 8.0f}, palette[i % 4]);
    }
    GameObject& ramp = GameObject::Create("Ramp");
    ramp.AddComponent<MeshRenderer>().mesh = Mesh::Ramp({3.0f, 1.0f, 5.0f});
    GameObject& sparks = GameObject::Create("Sparks");
    sparks.transform().SetPosition({0.0f, 0.5f, 0.0f});
    sparks.transform().SetRotation(math::Euler(-90.0f, 0.0f, 0.0f));
    ParticleSystem& ps = sparks.AddComponent<ParticleSystem>();
    ps.emissionRate = 60.0f;
    ps.startColor = {1.0f, 0.6f, 0.1f, 1.0f};
    ps.additive = true;
    ps.gravityModifier = 0.5f;
    GameObject& runner = GameObject::Create("Runner");
    TrailRenderer& trail = runner.AddComponent<TrailRenderer>();
    trail.startColor = {0.2f, 0.9f, 1.0f, 1.0f};
    trail.startWidth = 0.6f;
    Camera& camera = MakeCamera({0.0f, 5.0f, -14.0f}, {0.0f, 0.0f, 0.0f});

    const int frames = 300;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        // Game time advances by a fixed 1/60 s per step, about 5 s over 300 frames, so the motion
        // is the same on a slow machine. Only the rate printed below uses the wall clock.
        const float t = static_cast<float>(i) / 60.0f;
        camera.transform().SetPosition({std::sin(t * 0.6f) * 14.0f, 5.0f, -std::cos(t * 0.6f) * 14.0f});
        // Aimed again after each move, because the camera circles the scene at radius 14 and
        // covers nearly half a turn in the run.
        camera.transform().LookAt({0.0f, 0.5f, 0.0f});
        runner.transform().SetPosition({std::cos(t * 2.0f) * 4.0f, 0.3f, std::sin(t * 2.0f) * 4.0f});
        // Requested before the step, so that the last frame is the one captured.
        if (i == frames - 1) render->RequestScreenshot(::testing::TempDir() + "/render_moving.png");
        world.Step(1.0f / 60.0f);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double fps = frames / seconds;
    std::cout << frames << " frames in " << seconds << " s: " << fps << " frames per second ("
              << render->framesPerSecond() << " over the last second), " << render->width() << "x"
              << render->height() << " on " << render->gpuName() << "; last frame in " << ::testing::TempDir()
              << "/render_moving.png\n";
    // The rate is recorded but not asserted, since it depends on the machine; the checks below
    // cover the number of frames, the screenshot and the effects.
    RecordProperty("framesPerSecond", std::to_string(fps));
    EXPECT_EQ(render->framesDrawn(), frames);
    EXPECT_EQ(render->screenshotsWritten(), 1);
    EXPECT_GT(ps.particleCount(), 0);
    EXPECT_GT(trail.positionCount(), 2);
}

}  // namespace
}  // namespace platform::test
