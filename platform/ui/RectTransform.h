#pragma once
// The rectangle of a UI object, placed relative to its parent's rectangle.
//
// Design decisions:
// - Stored like a layout file says it: anchors (where the rectangle's corners sit in the
//   parent, as fractions of the parent's size), a pivot (fractions of its own size), the
//   pivot's position relative to the anchors, and the size beyond the anchors' span. With both
//   anchors equal the size is sizeDelta; with anchors (0,0)-(1,1) and sizeDelta 0 the rectangle
//   fills its parent.
// - The layout is computed on demand from the fields, never cached: moving a knob by writing
//   anchoredPosition takes effect at once, with nothing to mark dirty.
// - Coordinates are y up. A rectangle's local coordinates have their origin at its pivot. The
//   object's Transform contributes only its local scale (x and y, around the pivot); its local
//   position and rotation are not used by the UI.
// - An object without a RectTransform inside a canvas passes its parent's rectangle through.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Painter2D.h"

namespace platform {

class Camera;
class Canvas;

/// A rectangle, y up: (x, y) is its lower-left corner.
struct UiRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 size() const { return {width, height}; }
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

/// Where a rectangle lies in its root canvas's plane.
struct RectPlacement {
    Canvas* canvas = nullptr;     // the root canvas; null when the object is in no canvas
    Vector2 pivotPosition{0.0f};  // in canvas units
    Vector2 scale{1.0f};          // accumulated local scales
    UiRect rect;                  // local, relative to the pivot, before scaling

    /// The rectangle in the canvas plane.
    UiRect CanvasRect() const;
};

class RectTransform : public Component {
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    /// The rectangle in local coordinates (origin at the pivot).
    UiRect rect() const { return Placement().rect; }
    RectPlacement Placement() const;
    /// The rectangle in window pixels (top-left origin); false unless under an overlay canvas.
    bool GetScreenRect(Rect2D& out) const;
    /// Corners lower-left, upper-left, upper-right, lower-right: world points on a world-space
    /// canvas, window pixels (top-left origin, z 0) on an overlay.
    void GetWorldCorners(Vector3 corners[4]) const;
    /// Sets anchors and size so the rectangle fills its parent.
    void Stretch();

    static void Reflect(Fields<RectTransform>& f) {
        f.field("anchorMin", &RectTransform::anchorMin)
            .field("anchorMax", &RectTransform::anchorMax)
            .field("pivot", &RectTransform::pivot)
            .field("anchoredPosition", &RectTransform::anchoredPosition)
            .field("sizeDelta", &RectTransform::sizeDelta);
    }
};

/// The placement of any object in its canvas (its own rectangle, or its parent's passed through).
RectPlacement PlacementOf(const GameObject& object);
/// The steps PlacementOf takes, for walks that place a whole tree from the top: a root canvas's
/// own rectangle (rt: the canvas object's RectTransform, or null), and a RectTransform in the
/// placement of its parent.
RectPlacement RootPlacement(Canvas& canvas, const RectTransform* rt);
RectPlacement ChildPlacement(const RectPlacement& parent, const RectTransform& rt);
/// A window point (top-left origin) in an overlay canvas's units (y up).
Vector2 ScreenToCanvasPoint(const Canvas& canvas, const Vector2& screenPoint);
/// An overlay canvas's rectangle in window pixels (top-left origin).
Rect2D CanvasToScreenRect(const Canvas& canvas, const UiRect& rect);
inline bool Contains(const Rect2D& r, const Vector2& p) {
    return p.x >= r.x && p.x <= r.x + r.width && p.y >= r.y && p.y <= r.y + r.height;
}

class RectTransformUtility {
public:
    /// The point of the rectangle's local coordinates (origin at its pivot, y up) under a screen
    /// point (window pixels, top-left origin). cam is the camera of the event: null for overlay
    /// canvases, the camera that shows a world-space canvas. Fails (false, localPoint untouched)
    /// when the rectangle is in no canvas, has no area scale, or the ray misses its plane.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, const Vector2& screenPoint,
                                                   const Camera* cam, Vector2& localPoint);
    static bool RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                             const Camera* cam);
};

}  // namespace platform
