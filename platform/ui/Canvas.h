#pragma once
// The root of a piece of UI: a screen overlay (the HUD, the menus) or a rectangle placed in the
// world (the small bars above computer cars).
//
// Design decisions:
// - A screen overlay canvas covers the whole screen. Its unit is a "canvas unit": with
//   ScaleWithScreenSize, layouts are authored for referenceResolution and scaled to the real
//   screen by a factor that blends the width and height ratios geometrically
//   (matchWidthOrHeight 0 = width only, 1 = height only); with ConstantPixelSize one unit is
//   constantScaleFactor pixels. Overlay canvases are drawn above the 3D view, lower
//   sortingOrder first.
// - A world-space canvas is a rectangle of its RectTransform's size in the plane of its object
//   (x right, y up, read by a camera looking along the object's forward axis), scaled to the
//   world by the object's Transform. It is drawn through every camera, below the overlays.
// - Screen-space camera canvases are laid out and drawn as overlays.
// - Only a canvas with no canvas above it is a root; a nested canvas is laid out like any child,
//   and switching its component off hides what is below it.
// - World-space canvases are seen through the render module's enabled cameras (CanvasCameras;
//   tests install their own). Without a camera they are neither drawn nor hit; overlays work
//   the same either way.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Painter2D.h"
#include "platform/ui/NamedEnum.h"
#include "platform/ui/RectTransform.h"

namespace platform {

class Camera;

enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };
enum class ScaleMode { ConstantPixelSize = 0, ScaleWithScreenSize = 1 };
const EnumTable<RenderMode>& EnumNames(RenderMode);
const EnumTable<ScaleMode>& EnumNames(ScaleMode);

}  // namespace platform

CARCOMBAT_NAMED_ENUM(platform::RenderMode);
CARCOMBAT_NAMED_ENUM(platform::ScaleMode);

namespace platform {

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;
    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 referenceResolution{1280.0f, 720.0f};
    float matchWidthOrHeight = 0.5f;
    float constantScaleFactor = 1.0f;

    /// Screen pixels per canvas unit (the root canvas's; 1 for world space).
    float scaleFactor() const;
    /// The canvas's own size in canvas units: the screen for overlays, the rectangle for world space.
    Vector2 canvasSize() const;
    bool isRootCanvas() const;
    /// The outermost canvas at or above this one.
    Canvas& rootCanvas();
    bool isWorldSpace() const { return renderMode == RenderMode::WorldSpace; }

    void OnEnable() override;
    void OnDisable() override;

    static void Reflect(Fields<Canvas>& f) {
        f.field("renderMode", &Canvas::renderMode)
            .field("sortingOrder", &Canvas::sortingOrder)
            .field("scaleMode", &Canvas::scaleMode)
            .field("referenceResolution", &Canvas::referenceResolution)
            .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
            .field("constantScaleFactor", &Canvas::constantScaleFactor);
    }
};

/// What the UI needs of the 3D cameras: by default the render module's cameras; tests install
/// their own. Screen points are window pixels with the origin at the top-left, y down.
class CanvasCameras {
public:
    virtual ~CanvasCameras() = default;
    /// The cameras that show the scene, in drawing order.
    virtual std::vector<const Camera*> Cameras() const = 0;
    /// The camera's viewport in screen pixels.
    virtual Rect2D ViewportPixels(const Camera* camera) const = 0;
    /// The screen point of a world point; false when the point is behind the camera.
    virtual bool WorldToScreenPoint(const Camera* camera, const Vector3& world, Vector2& screen) const = 0;
    /// The ray from the camera through a screen point.
    virtual bool ScreenPointToRay(const Camera* camera, const Vector2& screen, Vector3& origin,
                                  Vector3& direction) const = 0;

    /// The installed cameras, else the render module's.
    static CanvasCameras* Current();
    /// Replaces the render module's cameras (null restores them).
    static void Install(CanvasCameras* cameras);
};

}  // namespace platform
