/*
 * Checks how a camera's rectangle becomes pixels and how points travel between world and screen. A
 * rectangle in fractions of the screen is first clipped to it and then scaled to pixels; the
 * camera's aspect and both projections follow from that clipped area. Pixel rectangles count y
 * from the bottom while screen points count it from the top, so the split-screen figures need
 * care. The last test covers which cameras are listed, in what order, and which one is main.
 */
#include <gtest/gtest.h>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"

namespace platform::test {
namespace {

TEST(ViewportTest, RectsAreClippedToTheScreen) {
    struct Case {
        Vector4 rect;
        ViewportRect clipped;
        PixelRect pixels;  // of a 1280 x 720 screen, y from the bottom
    };
    // Clipping works on edges: y = 0.5 with height 1 ends at 1.5, is cut at 1 and keeps 0.5, or
    // 360 of 720 pixels. A start of -0.5 moves to 0 while the far edge stays at 0.5. A rectangle
    // beyond the screen or with a negative width ends up with width 0, never below.
    const Case cases[] = {
        {{0.0f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 1.0f}, {0, 0, 1280, 720}},
        {{0.0f, 0.5f, 1.0f, 1.0f}, {0.0f, 0.5f, 1.0f, 0.5f}, {0, 360, 1280, 360}},  // upper half
        {{0.0f, -0.5f, 1.0f, 1.0f}, {0.0f, 0.0f, 1.0f, 0.5f}, {0, 0, 1280, 360}},   // lower half
        {{-0.5f, 0.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.5f, 1.0f}, {0, 0, 640, 720}},
        {{0.25f, 0.25f, 0.5f, 0.5f}, {0.25f, 0.25f, 0.5f, 0.5f}, {320, 180, 640, 360}},
        {{0.5f, 0.5f, 2.0f, 2.0f}, {0.5f, 0.5f, 0.5f, 0.5f}, {640, 360, 640, 360}},
        {{1.5f, 0.0f, 1.0f, 1.0f}, {1.0f, 0.0f, 0.0f, 1.0f}, {1280, 0, 0, 720}},  // off screen: empty
        {{0.0f, 0.0f, -1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 1.0f}, {0, 0, 0, 720}},
    };
    for (const Case& c : cases) {
        const ViewportRect v = ClipViewport(c.rect);
        EXPECT_EQ(v, c.clipped) << c.rect.x << "," << c.rect.y << "," << c.rect.z << "," << c.rect.w;
        EXPECT_EQ(ViewportToPixels(v, 1280, 720), c.pixels) << c.rect.x << "," << c.rect.y;
    }
}

class CameraTest : public ::testing::Test {
protected:
    // The screen size is static state that outlives a test, and the expected pixels depend on it,
    // so it is set before each one.
    void SetUp() override { Application::SetScreenSize(1280, 720); }
    Camera& MakeCamera(const Vector4& rect = {0.0f, 0.0f, 1.0f, 1.0f}) {
        GameObject& o = GameObject::Create("Cam");
        // The camera looks along +z from z = -10, which puts the world origin straight ahead at a
        // depth of 10.
        o.transform().SetPosition({0.0f, 0.0f, -10.0f});
        Camera& c = o.AddComponent<Camera>();
        c.rect = rect;
        return c;
    }
    World world;
};

TEST_F(CameraTest, ProjectsForwardToTheCentreAndPlusXToTheRight) {
    Camera& c = MakeCamera();
    EXPECT_FLOAT_EQ(c.aspect(), 1280.0f / 720.0f);
    const Vector3 centre = c.WorldToScreenPoint({0.0f, 0.0f, 0.0f});
    EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    EXPECT_GT(c.WorldToScreenPoint({1.0f, 0.0f, 0.0f}).x, 640.0f);  // +x on the right
    EXPECT_LT(c.WorldToScreenPoint({0.0f, 1.0f, 0.0f}).y, 360.0f);  // +y up (screen y grows down)
    // 60 degrees vertical: a point at tan(30 deg) x distance above the axis sits on the top edge.
    EXPECT_NEAR(c.WorldToScreenPoint({0.0f, std::tan(30.0f * math::kDeg2Rad) * 10.0f, 0.0f}).y, 0.0f, 1e-2f);

    // The way back: the middle of the screen must give a ray straight ahead, and the right edge
    // one that leans towards +x.
    const Ray ray = c.ScreenPointToRay({640.0f, 360.0f});
    EXPECT_NEAR(ray.direction.z, 1.0f, 1e-5f);
    const Ray right = c.ScreenPointToRay({1280.0f, 360.0f});
    EXPECT_GT(right.direction.x, 0.0f);
}

TEST_F(CameraTest, SplitScreenCamerasUseTheirHalf) {
    Camera& top = MakeCamera({0.0f, 0.5f, 1.0f, 1.0f});
    Camera& bottom = MakeCamera({0.0f, -0.5f, 1.0f, 1.0f});
    // The requested height is 1, but only half of it is on screen. The aspect must use the 360
    // pixels left after clipping, or the picture would be squashed.
    EXPECT_FLOAT_EQ(top.aspect(), 1280.0f / 360.0f);
    // Counted from the top, the upper half covers y 0 to 360 with its middle at 180, and the lower
    // half 360 to 720 with its middle at 540.
    EXPECT_NEAR(top.WorldToScreenPoint({0.0f, 0.0f, 0.0f}).y, 180.0f, 1e-3f);
    EXPECT_NEAR(bottom.WorldToScreenPoint({0.0f, 0.0f, 0.0f}).y, 540.0f, 1e-3f);
    EXPECT_NEAR(bottom.ScreenPointToRay({640.0f, 540.0f}).direction.z, 1.0f, 1e-5f);
}

TEST_F(CameraTest, CamerasDrawByDepthAndMainIsTaggedMainCamera) {
    Camera& a = MakeCamera();
    Camera& b = MakeCamera();
    Camera& c = MakeCamera();
    a.depth = 1.0f;
    b.depth = -1.0f;
    c.depth = 1.0f;
    // Lower depth comes first; a and c share depth 1 and keep the order in which they were made.
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&b, &a, &c}));
    EXPECT_EQ(Camera::main(), nullptr);
    c.gameObject().SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), &c);
    // A disabled camera leaves the list and can't be main, even though it keeps its tag.
    c.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&b, &a}));
    c.SetEnabled(true);
    // Switching off the whole object must have the same effect on the list as disabling the camera
    // component.
    a.gameObject().SetActive(false);
    EXPECT_EQ(Camera::allCameras(), (std::vector<Camera*>{&b, &c}));
}

}  // namespace
}  // namespace platform::test
