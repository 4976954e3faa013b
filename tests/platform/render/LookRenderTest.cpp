// What the scene drawing does to the picture, read back from real frames (OpenGL 3.3 core; under
// xvfb-run Mesa draws in software): blob shadows darken the ground under their object, less as
// it rises; fog melts distant things into the sky; patterns mark a surface; and a small scene of
// every shape and surface matches a committed picture, so a broken shader or mesh shows.
//
// The reference picture is tests/fixtures/render/look_reference.png. After a deliberate change to
// the look, run this test with CARCOMBAT_UPDATE_REFERENCE=1 to write it again, look at it, and
// commit it. (It shares its binary, and the leak checker's settings, with WindowSmokeTest.)
#include <gtest/gtest.h>

#include <stb_image.h>
#include <stb_image_write.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/data/Json.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"

namespace platform::test {
namespace {

// Pixels are packed as three bytes each, row after row from the top, with no padding. A width of 0
// stands for a picture that could not be loaded.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;
    // Coordinates off the picture give the nearest edge pixel, so a projected point just outside
    // does not read past the buffer. The picture must not be empty, as clamp needs its upper bound
    // to be no lower than 0.
    Vector3 At(int x, int y) const {
        x = std::clamp(x, 0, width - 1);
        y = std::clamp(y, 0, height - 1);
        // In a picture 640 wide, pixel (2, 1) starts at byte (1 * 640 + 2) * 3 = 1926.
        const std::size_t i =
            (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)) * 3;
        return {rgb[i] / 255.0f, rgb[i + 1] / 255.0f, rgb[i + 2] / 255.0f};
    }
};

// Asks stb for three channels whatever the file holds, so an alpha channel is dropped and the
// indexing in At() stays valid. For a file that does not exist the result keeps its width of 0,
// which the callers test for.
Picture Load(const std::string& path) {
    Picture p;
    int channels = 0;
    stbi_uc* data = stbi_load(path.c_str(), &p.width, &p.height, &channels, 3);
    if (data == nullptr) return p;
    // The bytes are copied out because stb owns its buffer, which is released on the next line.
    p.rgb.assign(data, data + static_cast<std::size_t>(p.width) * static_cast<std::size_t>(p.height) * 3);
    stbi_image_free(data);
    return p;
}

// A plain mean of the three channels, from 0 to 1, with no weighting for the eye. It serves for
// comparing points in one picture.
float Brightness(const Vector3& c) {
    return (c.x + c.y + c.z) / 3.0f;
}

class LookRenderTest : public ::testing::Test {
protected:
    // Skipping returns from here with render still null. The test body is then not run but
    // TearDown is, so TearDown has to check the pointer.
    void SetUp() override {
        const char* display = std::getenv("DISPLAY");
        if (display == nullptr || *display == '\0') GTEST_SKIP() << "no display (run under xvfb-run)";
        world.GetOrAddSystem<PhysicsSystem>();
        render = &world.GetOrAddSystem<RenderSystem>();
        std::string error;
        // The scene test relies on this size: it expects a picture 640 wide, to compare pixel by
        // pixel with its reference.
        ASSERT_TRUE(render->OpenWindow({"Car Combat Arena - look test", 640, 360, false, false}, &error))
            << error;
        Application::SetTargetFrameRate(0);
    }
    void TearDown() override {
        if (render != nullptr) render->CloseWindow();
    }

    // The position and angles are set while the object has no parent. A test that then calls
    // SetParent with false keeps these numbers as local ones, so they are read relative to the new
    // parent.
    MeshRenderer& Shape(const char* name, const std::string& spec, const Vector3& at, const Color& color,
                        const Vector3& euler = Vector3(0.0f)) {
        GameObject& o = GameObject::Create(name);
        o.transform().SetPosition(at);
        o.transform().SetRotation(math::Euler(euler));
        MeshRenderer& r = o.AddComponent<MeshRenderer>();
        r.mesh = Mesh::FromSpec(ParseJson(spec, "mesh"));
        r.material()->SetMainColor(color);
        return r;
    }
    /// A flat ground that rays can hit.
    MeshRenderer& Ground(float size, const Color& color = {0.6f, 0.6f, 0.6f, 1.0f}) {
        const std::string side = std::to_string(size);
        MeshRenderer& g = Shape("Ground", R"({"primitive": "plane", "size": [)" + side + ", " + side + "]}",
                                {0.0f, 0.0f, 0.0f}, color);
        // The drawn plane has no thickness, so the collider lies below it with its top at y = 0.
        // The shadow's ray then meets the ground exactly where the plane is drawn.
        BoxCollider& c = g.gameObject().AddComponent<BoxCollider>();
        c.size = {size, 1.0f, size};
        c.center = {0.0f, -0.5f, 0.0f};
        return g;
    }
    Camera& MakeCamera(const Vector3& at, const Vector3& lookAt) {
        GameObject& o = GameObject::Create("Main Camera");
        o.transform().SetPosition(at);
        o.transform().LookAt(lookAt);
        return o.AddComponent<Camera>();
    }
    // The order matters: the old file goes first, so that a failed capture gives an empty picture
    // and not one left by an earlier run; then the request is made, and the step draws the frame
    // that answers it.
    Picture Frame(const std::string& name) {
        const std::string path = ::testing::TempDir() + "/" + name + ".png";
        std::filesystem::remove(path);
        render->RequestScreenshot(path);
        world.Step(0.02f);
        return Load(path);
    }
    // Screen points are scaled to picture pixels, since the two sizes may differ: with a picture
    // 1280 wide on a screen 640 wide, x = 100 becomes column 200. One scale serves both axes, so
    // the proportions must be equal.
    Vector3 PixelOf(const Picture& pic, const Camera& camera, const Vector3& worldPoint) {
        const float scale = static_cast<float>(pic.width) / static_cast<float>(Application::screenWidth());
        const Vector3 s = camera.WorldToScreenPoint(worldPoint);
        return pic.At(static_cast<int>(s.x * scale), static_cast<int>(s.y * scale));
    }

    // Outlives the window: TearDown closes it before the fixture's members are destroyed.
    World world;
    RenderSystem* render = nullptr;
};

TEST_F(LookRenderTest, ABlobShadowDarkensTheGroundUnderItsObjectLessAsItRises) {
    RenderSettings::SetSkyColor({0.3f, 0.5f, 0.8f, 1.0f});
    Ground(60.0f);
    GameObject& car = GameObject::Create("Car");
    // The car has no mesh, so nothing hides the ground beneath it and the darkening measured is
    // the shadow's alone.
    BlobShadow& shadow = car.AddComponent<BlobShadow>();
    shadow.size = {2.0f, 4.0f};
    shadow.strength = 0.6f;
    shadow.height = 0.5f;
    shadow.fadeHeight = 6.0f;
    Camera& camera = MakeCamera({0.0f, 9.0f, -9.0f}, {0.0f, 0.0f, 0.0f});
    const Vector3 under{0.0f, 0.0f, 0.0f};
    // Far outside the shadow's half width of 1 but on the same ground, so it gives the unshaded
    // brightness of the same frame.
    const Vector3 aside{6.0f, 0.0f, 0.0f};
    struct Case {
        float height;
        float least;  // darkening under the object, as a share of the ground's brightness
        float most;
    };
    // With the fade of (height - 0.5) / 6, the three heights give shares of 0, 0.5 and more than
    // 1. That makes the strength 0.6, 0.3 and none, and each range is set around its value.
    const Case cases[] = {{0.5f, 0.4f, 0.7f}, {3.5f, 0.15f, 0.4f}, {7.0f, -0.01f, 0.01f}};
    float last = 1.0f;
    for (const Case& c : cases) {
        car.transform().SetPosition({0.0f, c.height, 0.0f});
        const Picture pic = Frame("look_shadow");
        ASSERT_GT(pic.width, 0) << render->screenshotError();
        const float ground = Brightness(PixelOf(pic, camera, aside));
        const float shaded = Brightness(PixelOf(pic, camera, under));
        // As a share of the ground's brightness: 0.24 under the object against 0.6 beside it gives
        // 1 - 0.4 = 0.6.
        const float darkening = 1.0f - shaded / ground;
        EXPECT_GE(darkening, c.least) << "at " << c.height << " m";
        EXPECT_LE(darkening, c.most) << "at " << c.height << " m";
        // Compares with the height before. The starting value of 1 is the most a darkening can be,
        // so the first case passes this check.
        EXPECT_LE(darkening, last + 1e-3f);
        last = darkening;
    }
    // The oval follows the object's length: 1.6 m ahead it still shades, 1.6 m aside it does not.
    car.transform().SetPosition({0.0f, 0.5f, 0.0f});
    const Picture pic = Frame("look_shadow_oval");
    const float ground = Brightness(PixelOf(pic, camera, aside));
    // The shadow's half length is 2 and its half width 1. The point at z = 1.2 therefore lies
    // inside the oval and the one at x = 1.6 outside it; a round shadow, or one turned sideways,
    // would fail one of the two checks.
    EXPECT_LT(Brightness(PixelOf(pic, camera, {0.0f, 0.0f, 1.2f})), ground * 0.9f);
    EXPECT_GT(Brightness(PixelOf(pic, camera, {1.6f, 0.0f, 0.0f})), ground * 0.97f);
}

TEST_F(LookRenderTest, FogMeltsDistantThingsIntoTheSky) {
    const Color sky{0.5f, 0.7f, 0.9f, 1.0f};
    RenderSettings::SetSkyColor(sky);
    // Fog begins at 10 and is complete at 60. The near box's front face is at z = 5, ahead of the
    // fog, and the far one's at z = 79, past its end.
    RenderSettings::SetFogDistances(10.0f, 60.0f);
    const Color red{0.9f, 0.1f, 0.1f, 1.0f};
    // This box covers x = -2.5 to -0.5 and the far one x = 0 to 30, so they stand on opposite
    // sides of the view and the near box does not cover the far one.
    Shape("Near", R"({"primitive": "box", "size": [2, 2, 2]})", {-1.5f, 0.0f, 6.0f}, red);
    Shape("Far", R"({"primitive": "box", "size": [30, 30, 2]})", {15.0f, 0.0f, 80.0f}, red);
    Camera& camera = MakeCamera({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.0f});
    Picture pic = Frame("look_fog");
    const Vector3 near = PixelOf(pic, camera, {-1.5f, 0.0f, 5.0f});
    const Vector3 far = PixelOf(pic, camera, {15.0f, 0.0f, 79.0f});
    // The limits are loose because lighting changes the red of 0.9. The blue tells more: the box
    // has 0.1 and the sky 0.9, so a low value means hardly any fog.
    EXPECT_GT(near.x, 0.3f);
    EXPECT_LT(near.z, 0.15f);
    EXPECT_NEAR(far.x, sky.r, 0.02f);
    EXPECT_NEAR(far.y, sky.g, 0.02f);
    EXPECT_NEAR(far.z, sky.b, 0.02f);
    RenderSettings::SetFog(false);
    pic = Frame("look_nofog");
    // The same point again, now with a low blue, shows that it was the fog and not a missing box
    // that gave the sky's colour above.
    EXPECT_LT(PixelOf(pic, camera, {15.0f, 0.0f, 79.0f}).z, 0.15f);  // without fog: red still
}

TEST_F(LookRenderTest, APatternedSurfaceShowsItsPatternAndAPlainOneDoesNot) {
    RenderSettings::SetSkyColor({0.3f, 0.5f, 0.8f, 1.0f});
    // The box is 0.2 thick and centred at y = -0.1, so its top is at y = 0, the height of the
    // points sampled below.
    MeshRenderer& road = Shape("Road", R"({"primitive": "box", "size": [8, 0.2, 200]})", {0.0f, -0.1f, 0.0f},
                               {0.25f, 0.25f, 0.27f, 1.0f});
    Camera& camera = MakeCamera({0.0f, 6.0f, -4.0f}, {0.0f, 0.0f, 8.0f});
    // Takes 48 samples, from z = 4 to 15.75 in steps of 0.25, close enough together to land both
    // on dashes and between them. The range starts inverted, with lo at 1 and hi at 0, so that the
    // first sample sets both.
    auto spread = [&](const Picture& pic, float x) {
        // Brightness range along the road at a fixed distance from its middle line.
        float lo = 1.0f, hi = 0.0f;
        for (float z = 4.0f; z < 16.0f; z += 0.25f) {
            const float b = Brightness(PixelOf(pic, camera, {x, 0.0f, z}));
            lo = std::min(lo, b);
            hi = std::max(hi, b);
        }
        return std::make_pair(lo, hi);
    };
    // The plain frame has to come first, as the pattern is then set on this same road. Its narrow
    // range also shows that lighting alone does not vary along the road, so the later spread comes
    // from the pattern.
    const auto [plainLo, plainHi] = spread(Frame("look_plain"), 0.0f);
    EXPECT_LT(plainHi - plainLo, 0.02f);
    road.material()->pattern = "road";
    road.material()->SetColor("_PatternColor", {0.95f, 0.95f, 0.9f, 1.0f});
    const Picture marked = Frame("look_road");
    const auto [lo, hi] = spread(marked, 0.0f);
    EXPECT_GT(hi, 0.7f);   // the dashed centre line
    EXPECT_LT(lo, 0.35f);  // the asphalt between its dashes
    // The edge lines run unbroken 0.6 m inside each side.
    for (float z = 4.0f; z < 16.0f; z += 1.0f)
        EXPECT_GT(Brightness(PixelOf(marked, camera, {3.42f, 0.0f, z})), 0.7f);
}

TEST_F(LookRenderTest, TheShapesAndSurfacesSceneMatchesItsReferencePicture) {
    // The lambda is called on the spot, so the sky gets both extra colours before it is handed
    // over.
    RenderSettings::SetSkybox([] {
        auto sky = Material::Create("LookTestSky", {0.3f, 0.55f, 0.85f, 1.0f}, "sky");
        sky->SetColor("_HorizonColor", {0.85f, 0.82f, 0.72f, 1.0f});
        sky->SetColor("_GroundColor", {0.55f, 0.48f, 0.38f, 1.0f});
        return sky;
    }());
    RenderSettings::SetFogDistances(30.0f, 120.0f);
    // Ground() also brings the collider that the car's blob shadow needs further down.
    MeshRenderer& sand = Ground(400.0f, {0.86f, 0.74f, 0.52f, 1.0f});
    sand.material()->pattern = "sand";
    sand.material()->SetColor("_PatternColor", {0.68f, 0.56f, 0.4f, 1.0f});
    MeshRenderer& wall = Shape("Wall", R"({"primitive": "box", "size": [30, 3, 1]})", {0.0f, 1.5f, 14.0f},
                               {0.62f, 0.5f, 0.38f, 1.0f});
    wall.material()->pattern = "wall";
    wall.material()->SetColor("_PatternColor", {0.85f, 0.8f, 0.7f, 1.0f});
    MeshRenderer& kerb = Shape("Kerb", R"({"primitive": "box", "size": [0.6, 0.2, 20]})", {-5.0f, 0.1f, 4.0f},
                               {0.85f, 0.1f, 0.1f, 1.0f});
    kerb.material()->pattern = "kerb";
    kerb.material()->SetColor("_PatternColor", {0.95f, 0.95f, 0.95f, 1.0f});
    // A car of the new shapes: body, cabin with glass, wheels, spikes.
    MeshRenderer& body =
        Shape("Body", R"({"primitive": "roundedBox", "size": [1.8, 0.6, 4.2], "bevel": 0.15, "segments": 2})",
              {0.0f, 0.55f, 4.0f}, {0.9f, 0.45f, 0.05f, 1.0f}, {0.0f, 30.0f, 0.0f});
    body.material()->SetFloat("_Glossiness", 0.5f);
    body.gameObject().AddComponent<BlobShadow>();
    MeshRenderer& cabin =
        Shape("Cabin", R"({"primitive": "wedge", "size": [1.5, 0.45, 2], "top": [1.2, 1], "offset": -0.2})",
              {0.0f, 0.5f, -0.3f}, {0.08f, 0.1f, 0.14f, 1.0f});
    // With false, the cabin's numbers count from the body: it sits 0.5 above the body's centre and
    // takes on its turn of 30 degrees.
    cabin.transform().SetParent(&body.transform(), false);
    cabin.material()->SetFloat("_Glossiness", 0.9f);
    for (float x : {-0.85f, 0.85f}) {
        for (float z : {-1.35f, 1.35f}) {
            // The wheel's centre is at 0.55 - 0.15 = 0.4 above the ground, which is its radius, so
            // it just touches.
            MeshRenderer& w =
                Shape("Wheel", R"({"primitive": "wheel", "size": [0.35, 0.8, 0.8], "tread": 0.04})",
                      {x, -0.15f, z}, {0.08f, 0.08f, 0.08f, 1.0f});
            w.transform().SetParent(&body.transform(), false);
            // Part 1 of a wheel is its rim, which gets a light material here, while part 0, the
            // tyre, keeps the dark colour given to Shape().
            w.SetMaterial(1, Material::Create("", {0.75f, 0.75f, 0.78f, 1.0f}));
        }
    }
    // Each cone is turned 90 degrees about x so that its tip points along the car's length. At z =
    // 2.3 they reach from 2.05 to 2.55, out past the body's front at 2.1.
    Shape("Spikes", R"({"primitive": "compound", "pieces": [
        {"primitive": "cone", "size": [0.2, 0.5, 0.2], "position": [-0.5, 0, 0], "rotation": [90, 0, 0]},
        {"primitive": "cone", "size": [0.2, 0.5, 0.2], "position": [0, 0, 0], "rotation": [90, 0, 0]},
        {"primitive": "cone", "size": [0.2, 0.5, 0.2], "position": [0.5, 0, 0], "rotation": [90, 0, 0]}]})",
          {0.0f, 0.4f, 2.3f}, {0.8f, 0.8f, 0.82f, 1.0f})
        .transform()
        .SetParent(&body.transform(), false);
    // Ball and cone are both 1.2 high with their centres at 0.6, so they stand on the ground.
    Shape("Ball", R"({"primitive": "sphere", "size": [1.2, 1.2, 1.2], "segments": 10, "rings": 6})",
          {3.5f, 0.6f, 6.0f}, {0.2f, 0.4f, 0.9f, 1.0f});
    Shape("Cone", R"({"primitive": "cone", "size": [0.8, 1.2, 0.8], "top": 0.2})", {-2.5f, 0.6f, 7.0f},
          {1.0f, 0.45f, 0.0f, 1.0f});
    MakeCamera({-3.0f, 3.0f, -4.0f}, {0.0f, 0.6f, 5.0f});

    const Picture pic = Frame("look_scene");
    ASSERT_EQ(pic.width, 640) << render->screenshotError();
    const std::string reference =
        std::string(CARCOMBAT_SOURCE_DIR) + "/tests/fixtures/render/look_reference.png";
    const char* update = std::getenv("CARCOMBAT_UPDATE_REFERENCE");
    // In update mode the test does not stop after writing: it goes on to read the file back and
    // compare it. PNG loses nothing, so this also confirms that the file was written whole.
    if (update != nullptr && std::string(update) == "1") {
        std::filesystem::create_directories(std::filesystem::path(reference).parent_path());
        ASSERT_NE(stbi_write_png(reference.c_str(), pic.width, pic.height, 3, pic.rgb.data(), pic.width * 3),
                  0);
        std::cout << "wrote " << reference << "\n";
    }
    const Picture expected = Load(reference);
    // The sizes must match before the loop below, which uses one index for both pictures. A
    // missing reference has a width of 0 and stops here.
    ASSERT_EQ(expected.width, pic.width) << "no reference picture at " << reference;
    ASSERT_EQ(expected.height, pic.height);
    // Within a tolerance: a different rasteriser may round edges and noise a little differently.
    int differing = 0;
    double total = 0.0;
    // A picture of the differences, four times enlarged so that slight ones can be seen: a
    // difference of 10 is drawn as 40, and from 64 up it is cut off at 255.
    std::vector<std::uint8_t> diff(pic.rgb.size());
    for (std::size_t i = 0; i < pic.rgb.size(); i += 3) {
        int worst = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const int d = std::abs(static_cast<int>(pic.rgb[i + k]) - static_cast<int>(expected.rgb[i + k]));
            worst = std::max(worst, d);
            total += d;
            diff[i + k] = static_cast<std::uint8_t>(std::min(255, d * 4));
        }
        // A pixel counts once, by its worst channel, so a strong change in one colour is not
        // averaged away by the other two.
        if (worst > 24) ++differing;
    }
    // At 640 by 360 there are 230400 pixels, so the 1% limit allows fewer than 2304 to differ.
    const double pixels = static_cast<double>(pic.width) * pic.height;
    const double meanDifference = total / (pixels * 3.0);
    const std::string diffPath = ::testing::TempDir() + "/look_scene_diff.png";
    // Written before the checks and whatever their outcome, so the picture that a failure message
    // names is there to look at.
    stbi_write_png(diffPath.c_str(), pic.width, pic.height, 3, diff.data(), pic.width * 3);
    EXPECT_LT(differing / pixels, 0.01)
        << "see " << ::testing::TempDir() << "/look_scene.png and " << diffPath;
    // The second measure catches what the first lets through: a slight shift of the whole picture,
    // say 5 levels everywhere, leaves each pixel under 24 but lifts the mean above 2.
    EXPECT_LT(meanDifference, 2.0) << "see " << diffPath;
}

}  // namespace
}  // namespace platform::test
