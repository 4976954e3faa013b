/*
 * Checks the geometry of the UI: where anchors and pivots place rectangles, how the canvas scales
 * with the screen, and how screen points map back to local coordinates. Layout coordinates run
 * upwards while window coordinates run downwards from the top, so most expected values involve a
 * flip in y. The reference screen is 1280 x 720, and changing the screen size takes effect on the
 * next query without a frame. The later tests add world-space canvases, which need a camera for
 * both drawing and hit testing.
 */
#include "UiTestSupport.h"

#include <cmath>

#include "platform/render/Camera.h"

namespace platform::test {
namespace {

// One layout and the window rectangle it must give. The first line of fields follows the upward y
// axis of the layout; at720 counts y down from the top of the window.
struct LayoutCase {
    const char* what;
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Rect2D at720;  // window rectangle at 1280 x 720 (the reference size)
};

class LayoutTest : public UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// The scale applies to the expected rectangle, so one table of reference values serves both
// resolutions. The small tolerance absorbs float rounding.
void ExpectRect(const Rect2D& got, const Rect2D& want, float scale) {
    EXPECT_NEAR(got.x, want.x * scale, 1e-3f);
    EXPECT_NEAR(got.y, want.y * scale, 1e-3f);
    EXPECT_NEAR(got.width, want.width * scale, 1e-3f);
    EXPECT_NEAR(got.height, want.height * scale, 1e-3f);
}

TEST_P(LayoutTest, AnchorsAndPivotPlaceTheRectangleAtBothResolutions) {
    const LayoutCase& c = GetParam();
    // The object hangs directly under the canvas, so its anchors are fractions of the whole 1280 x
    // 720 area.
    GameObject& o = GameObject::Create("R", &canvasObject->transform());
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchorMin = c.anchorMin;
    rt.anchorMax = c.anchorMax;
    rt.pivot = c.pivot;
    rt.anchoredPosition = c.anchoredPosition;
    rt.sizeDelta = c.sizeDelta;

    Rect2D r;
    ASSERT_TRUE(rt.GetScreenRect(r));
    ExpectRect(r, c.at720, 1.0f);
    // The same layout on a 1920 x 1080 screen is the reference layout scaled by 1.5.
    Application::SetScreenSize(1920, 1080);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
    ASSERT_TRUE(rt.GetScreenRect(r));
    ExpectRect(r, c.at720, 1.5f);
}

// For the top right case the pivot lies at (1280 - 10, 720 - 20) = (1270, 700), so the rectangle
// spans x 1170..1270 and y 650..700 upwards; its top is 720 - 700 = 20 in the window. Where the
// anchors differ, sizeDelta is added to the distance between them: the stretched case is 1280 - 40
// = 1240 wide and 720 - 40 = 680 high.
INSTANTIATE_TEST_SUITE_P(Cases, LayoutTest,
                         ::testing::Values(LayoutCase{"centred",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.0f, 0.0f},
                                                      {200.0f, 100.0f},
                                                      {540, 310, 200, 100}},
                                           LayoutCase{"top right corner, pivot in its corner",
                                                      {1.0f, 1.0f},
                                                      {1.0f, 1.0f},
                                                      {1.0f, 1.0f},
                                                      {-10.0f, -20.0f},
                                                      {100.0f, 50.0f},
                                                      {1170, 20, 100, 50}},
                                           LayoutCase{"bottom left, pivot centred",
                                                      {0.0f, 0.0f},
                                                      {0.0f, 0.0f},
                                                      {0.5f, 0.5f},
                                                      {100.0f, 60.0f},
                                                      {80.0f, 40.0f},
                                                      {60, 640, 80, 40}},
                                           LayoutCase{"stretched with a 20 margin",
                                                      {0.0f, 0.0f},
                                                      {1.0f, 1.0f},
                                                      {0.5f, 0.5f},
                                                      {0.0f, 0.0f},
                                                      {-40.0f, -40.0f},
                                                      {20, 20, 1240, 680}},
                                           LayoutCase{"bottom strip, pivot at its foot",
                                                      {0.0f, 0.0f},
                                                      {1.0f, 0.0f},
                                                      {0.5f, 0.0f},
                                                      {0.0f, 10.0f},
                                                      {0.0f, 50.0f},
                                                      {0, 660, 1280, 50}}),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique, so the index is used rather than the
                             // description with its spaces and commas.
                             return "Case" + std::to_string(info.index);
                         });

TEST_F(UiTest, ChildLaysOutInItsParentAndScalesAroundItsPivot) {
    GameObject& parent = MakeRect("Panel", {100.0f, 0.0f}, {400.0f, 200.0f});
    GameObject& child = GameObject::Create("Knob", &parent.transform());
    // Anchor and pivot are both the middle of the right edge. The pivot lands at 940 + 10 = 950,
    // so the child's left edge is at 900, and its top is at 360 - 25 = 335.
    RectTransform& rt = Rect(child, {10.0f, 0.0f}, {50.0f, 50.0f}, {1.0f, 0.5f}, {1.0f, 0.5f});
    Rect2D r;
    ASSERT_TRUE(rt.GetScreenRect(r));
    // Parent spans canvas x 540..940; the child's pivot (its right edge) sits 10 right of that edge.
    EXPECT_FLOAT_EQ(r.x, 900.0f);
    EXPECT_FLOAT_EQ(r.width, 50.0f);
    EXPECT_FLOAT_EQ(r.y, 335.0f);
    EXPECT_FLOAT_EQ(rt.rect().x, -50.0f);  // local coordinates start at the pivot
    EXPECT_FLOAT_EQ(rt.rect().y, -25.0f);

    // The child's pivot is 210 to the right of the parent's centre at 740 and its left edge 50
    // less, at 160. Doubling the parent doubles that offset as well as the size, so the edge moves
    // to 740 + 320 = 1060.
    parent.transform().SetLocalScale({2.0f, 2.0f, 1.0f});
    ASSERT_TRUE(rt.GetScreenRect(r));
    EXPECT_FLOAT_EQ(r.x, 740.0f + 2.0f * (210.0f - 50.0f));
    EXPECT_FLOAT_EQ(r.width, 100.0f);
}

TEST_F(UiTest, ScaleFactorBlendsWidthAndHeightGeometrically) {
    Application::SetScreenSize(1024, 768);
    // Width ratio 0.8, height ratio 16/15: halfway in log space is their geometric mean.
    EXPECT_NEAR(canvas->scaleFactor(), std::sqrt(0.8f * 768.0f / 720.0f), 1e-5f);
    canvas->matchWidthOrHeight = 0.0f;
    EXPECT_NEAR(canvas->scaleFactor(), 0.8f, 1e-6f);
    canvas->matchWidthOrHeight = 1.0f;
    EXPECT_NEAR(canvas->scaleFactor(), 768.0f / 720.0f, 1e-6f);
    canvas->scaleMode = ScaleMode::ConstantPixelSize;
    canvas->constantScaleFactor = 2.0f;
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    // The canvas size is the screen divided by the scale factor: 1024 / 2 = 512 units.
    EXPECT_FLOAT_EQ(canvas->canvasSize().x, 512.0f);
}

// A camera looking along +z from z = -10, one world unit per 100 pixels, centred on the screen.
class FakeCameras final : public CanvasCameras {
public:
    // Serves only as a non-null key that callers hand back. It does not point at a Camera object,
    // so it must not be dereferenced; the methods below ignore it.
    const Camera* camera = reinterpret_cast<const Camera*>(this);
    std::vector<const Camera*> Cameras() const override { return {camera}; }
    Rect2D ViewportPixels(const Camera*) const override { return {0.0f, 0.0f, 1280.0f, 720.0f}; }
    // World (1, 1, 0) maps to (740, 260), as y is flipped. A point behind z = -10 fails and leaves
    // s untouched.
    bool WorldToScreenPoint(const Camera*, const Vector3& w, Vector2& s) const override {
        if (w.z < -10.0f) return false;
        s = {640.0f + w.x * 100.0f, 360.0f - w.y * 100.0f};
        return true;
    }
    bool ScreenPointToRay(const Camera*, const Vector2& s, Vector3& origin,
                          Vector3& direction) const override {
        // The inverse of WorldToScreenPoint, starting on the camera's plane: (740, 310) gives the
        // origin (1, 0.5, -10). The rays all run parallel to +z, so the projection has no
        // perspective.
        origin = {(s.x - 640.0f) / 100.0f, (360.0f - s.y) / 100.0f, -10.0f};
        direction = {0.0f, 0.0f, 1.0f};
        return true;
    }
};

class ScreenPointTest : public UiTest {
protected:
    // The fakes are locals of the test bodies, so the installed pointer is cleared before the next
    // test, and the last test can rely on the default cameras.
    ~ScreenPointTest() override { CanvasCameras::Install(nullptr); }
};

TEST_F(ScreenPointTest, ConvertsInsideAndOutsideTheRectangleAtBothResolutions) {
    GameObject& o = MakeRect("Back", {0.0f, 0.0f}, {200.0f, 100.0f});
    const auto& rt = *o.GetComponent<RectTransform>();
    struct Case {
        Vector2 screen;
        Vector2 local;
        bool inside;
    };
    for (float scale : {1.0f, 1.5f}) {
        Application::SetScreenSize(static_cast<int>(1280 * scale), static_cast<int>(720 * scale));
        // The screen points scale with the resolution but the local results do not, because they
        // are in canvas units. (740, 310) is exactly the top right corner and counts as inside;
        // (0, 0) lies outside, yet still converts.
        for (const Case& c : {Case{{640, 360}, {0, 0}, true}, Case{{740, 310}, {100, 50}, true},
                              Case{{600, 380}, {-40, -20}, true}, Case{{0, 0}, {-640, 360}, false}}) {
            // Starting from 7 makes an output that was never written fail the checks below.
            Vector2 local{7.0f};
            ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rt, c.screen * scale,
                                                                                 nullptr, local));
            EXPECT_NEAR(local.x, c.local.x, 1e-3f);
            EXPECT_NEAR(local.y, c.local.y, 1e-3f);
            EXPECT_EQ(RectTransformUtility::RectangleContainsScreenPoint(rt, c.screen * scale, nullptr),
                      c.inside);
        }
    }
}

TEST_F(ScreenPointTest, FailsWithoutACanvasWithoutAreaOrWhenTheRayMissesTheCanvasPlane) {
    // Shared by the failing calls, so that the check further down proves that none of them wrote
    // to it.
    Vector2 local{7.0f, 7.0f};
    GameObject& loose = GameObject::Create("Loose");
    auto& looseRect = loose.AddComponent<RectTransform>();
    EXPECT_FALSE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(looseRect, {10, 10}, nullptr, local));

    GameObject& flat = MakeRect("Flat", {0, 0}, {100, 100});
    // A zero x scale flattens the rectangle to a line, so no single local x belongs to a screen
    // point.
    flat.transform().SetLocalScale({0.0f, 1.0f, 1.0f});
    EXPECT_FALSE(RectTransformUtility::ScreenPointToLocalPointInRectangle(*flat.GetComponent<RectTransform>(),
                                                                          {640, 360}, nullptr, local));

    // A world-space canvas (a bar above a car), facing the camera, 2 x 1 world units.
    GameObject& car = GameObject::Create("Car");
    GameObject& barCanvas = GameObject::Create("BarCanvas", &car.transform());
    barCanvas.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    Rect(barCanvas, {0, 0}, {200, 100});
    barCanvas.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    const auto& barRect = *barCanvas.GetComponent<RectTransform>();
    FakeCameras cameras;
    CanvasCameras::Install(&cameras);
    EXPECT_FALSE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(barRect, {740, 310}, nullptr, local))
        << "a world-space canvas needs the camera of the event";
    EXPECT_EQ(local, Vector2(7.0f, 7.0f)) << "a failed conversion leaves the point alone";
    // The ray through (740, 310) meets the canvas plane z = 0 at world (1, 0.5). Divided by the
    // canvas scale of 0.01, that is local (100, 50).
    ASSERT_TRUE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(barRect, {740, 310}, cameras.camera, local));
    EXPECT_NEAR(local.x, 100.0f, 1e-3f);
    EXPECT_NEAR(local.y, 50.0f, 1e-3f);
    // Turned edge-on to the camera, the canvas plane holds the ray: no point.
    barCanvas.transform().SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    EXPECT_FALSE(
        RectTransformUtility::ScreenPointToLocalPointInRectangle(barRect, {740, 310}, cameras.camera, local));
}

TEST_F(ScreenPointTest, WorldSpaceCanvasIsDrawnThroughEachCameraBelowTheOverlay) {
    RecordingPainter painter;
    Painter2D::Install(&painter);
    FakeCameras cameras;
    CanvasCameras::Install(&cameras);
    GameObject& barCanvas = GameObject::Create("BarCanvas");
    // The fake camera puts this centre at pixel (740, 260). The 100 x 20 rectangle shrinks to 1 x
    // 0.2 world units, which at 100 pixels per unit is 100 x 20 pixels again, starting at (690,
    // 250).
    barCanvas.transform().SetPosition({1.0f, 1.0f, 0.0f});
    barCanvas.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    Rect(barCanvas, {0, 0}, {100, 20});
    barCanvas.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    auto& fill = GameObject::Create("Fill", &barCanvas.transform()).AddComponent<Image>();
    Rect(fill.gameObject(), {0, 0}, {100, 20});
    fill.color = {1, 0, 0, 1};
    // This image goes on the fixture's overlay canvas and gives the second call, against which the
    // drawing order is checked.
    MakeImage("Hud", {0, 0}, {10, 10});
    Frame();
    ASSERT_EQ(painter.calls.size(), 2u);
    EXPECT_EQ(painter.calls[0].color, (Color{1, 0, 0, 1}));  // the world first, the overlay on top
    EXPECT_NEAR(painter.calls[0].rect.x, 690.0f, 1e-3f);
    EXPECT_NEAR(painter.calls[0].rect.y, 250.0f, 1e-3f);
    EXPECT_NEAR(painter.calls[0].rect.width, 100.0f, 1e-3f);
    EXPECT_NEAR(painter.calls[0].rect.height, 20.0f, 1e-3f);
}

TEST_F(ScreenPointTest, RenderCamerasShowWorldSpaceCanvasesByDefault) {
    GameObject& eye = GameObject::Create("MenuCamera");
    eye.transform().SetPosition({0.0f, 0.0f, -10.0f});
    eye.AddComponent<Camera>();
    GameObject& barCanvas = GameObject::Create("BarCanvas");
    barCanvas.transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    Rect(barCanvas, {0, 0}, {200, 100});
    barCanvas.AddComponent<Canvas>().renderMode = RenderMode::WorldSpace;
    barCanvas.AddComponent<Image>();
    EventProbe& probe = barCanvas.AddComponent<EventProbe>();

    // No fake is installed in this test, so these cameras come from the Camera component created
    // above.
    CanvasCameras* cameras = CanvasCameras::Current();
    ASSERT_EQ(cameras->Cameras().size(), 1u);
    const Camera* cam = cameras->Cameras().front();
    Vector2 centre{0.0f};
    ASSERT_TRUE(cameras->WorldToScreenPoint(cam, Vector3(0.0f), centre));
    EXPECT_NEAR(centre.x, 640.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 360.0f, 1e-3f);
    Vector2 local{7.0f};
    // The point lies 10 pixels right of the centre. Only the sign of x is checked, since its size
    // depends on the camera's field of view; a mirrored canvas would give a negative x.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *barCanvas.GetComponent<RectTransform>(), centre + Vector2(10.0f, 0.0f), cam, local));
    EXPECT_GT(local.x, 0.0f) << "right on screen is +x on the canvas";
    EXPECT_NEAR(local.y, 0.0f, 1e-2f);

    MakeEventSystem();
    // Press and release come in separate frames at the same point, which the probe must see as
    // down, up and then click.
    input->SetMouse(centre, true);
    Frame();
    input->SetMouse(centre, false);
    Frame();
    EXPECT_EQ(probe.events, (std::vector<std::string>{"down", "up", "click"}));
    EXPECT_EQ(probe.lastCamera, cam) << "a press on a world-space canvas carries its camera";
}

}  // namespace
}  // namespace platform::test
