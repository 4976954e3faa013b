/*
 * Turns anchors, pivots and scales into rectangles in the plane of the root canvas, and converts
 * those to and from screen pixels. PlacementOf climbs the parents to the root canvas, takes its
 * rectangle from RootPlacement, then applies ChildPlacement once per RectTransform on the way back
 * down. The queries on RectTransform and RectTransformUtility start from that result. No placement
 * is stored, so each call repeats the climb and sees the current fields.
 */
#include "platform/ui/RectTransform.h"

#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"

namespace platform {

CARCOMBAT_COMPONENT(RectTransform);

// A negative scale swaps the two corners, so the smaller coordinate and the absolute difference
// keep width and height non-negative. With pivotPosition.x 200, scale.x -1 and a local x range of
// -50..50, a.x is 250 and b.x is 150, giving x 150 and width 100.
UiRect RectPlacement::CanvasRect() const {
    const Vector2 a = pivotPosition + scale * rect.min();
    const Vector2 b = pivotPosition + scale * rect.max();
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

namespace {
// canvas is also set for a nested canvas, where the result is false; use it only on true.
bool IsRootCanvasObject(const GameObject& object, Canvas*& canvas) {
    canvas = object.GetComponent<Canvas>();
    return canvas != nullptr && canvas->isRootCanvas();
}
}  // namespace

RectPlacement RootPlacement(Canvas& canvas, const RectTransform* rt) {
    RectPlacement root;
    root.canvas = &canvas;
    const Vector2 size = canvas.canvasSize();
    if (canvas.isWorldSpace()) {
        // The canvas plane's origin is the object's own position, at the rectangle's pivot.
        const Vector2 pivot = rt != nullptr ? rt->pivot : Vector2(0.5f);
        root.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    } else {
        // Overlay: canvas units from the screen's lower-left corner.
        root.pivotPosition = size * 0.5f;
        root.rect = {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    }
    return root;
}

RectPlacement PlacementOf(const GameObject& object) {
    const auto* rt = object.GetComponent<RectTransform>();
    Canvas* canvas = nullptr;
    if (IsRootCanvasObject(object, canvas)) return RootPlacement(*canvas, rt);
    // With no canvas above, the climb ends in this default: null canvas, unit scale and an empty
    // rectangle at the origin.
    RectPlacement parent;
    if (const GameObject* p = object.parent()) parent = PlacementOf(*p);
    if (rt == nullptr) return parent;
    return ChildPlacement(parent, *rt);
}

// For a parent rectangle {-400, -300, 800, 600}, anchors (0,0)-(1,0), a centred pivot,
// anchoredPosition (0, 20) and sizeDelta (-40, 40), the span is (800, 0), the size (760, 40) and
// the pivot lands at (0, -280).
RectPlacement ChildPlacement(const RectPlacement& parent, const RectTransform& rt) {
    const Vector2 parentMin = parent.rect.min();
    const Vector2 parentSize = parent.rect.size();
    const Vector2 anchorMinPoint = parentMin + rt.anchorMin * parentSize;
    const Vector2 anchorSpan = (rt.anchorMax - rt.anchorMin) * parentSize;
    const Vector2 size = anchorSpan + rt.sizeDelta;
    const Vector2 pivotInParent = anchorMinPoint + anchorSpan * rt.pivot + rt.anchoredPosition;
    const Vector3& localScale = rt.transform().localScale();

    RectPlacement placement;
    placement.canvas = parent.canvas;
    // Only the parent's scale moves the pivot; the object's own scale acts around it and so enters
    // just the scale passed on.
    placement.pivotPosition = parent.pivotPosition + parent.scale * pivotInParent;
    placement.scale = parent.scale * Vector2(localScale.x, localScale.y);
    placement.rect = {-rt.pivot.x * size.x, -rt.pivot.y * size.y, size.x, size.y};
    return placement;
}

Vector2 ScreenToCanvasPoint(const Canvas& canvas, const Vector2& screenPoint) {
    const float k = canvas.scaleFactor();
    const float height = static_cast<float>(Application::screenHeight());
    // The flip happens in pixels, before dividing: at height 1080 and factor 2, (200, 80) becomes
    // (100, 500).
    return Vector2(screenPoint.x, height - screenPoint.y) / k;
}

Rect2D CanvasToScreenRect(const Canvas& canvas, const UiRect& rect) {
    const float k = canvas.scaleFactor();
    const float height = static_cast<float>(Application::screenHeight());
    // The upper edge in y-up units becomes the top-left y, hence rect.y + rect.height.
    return {rect.x * k, height - (rect.y + rect.height) * k, rect.width * k, rect.height * k};
}

RectPlacement RectTransform::Placement() const {
    return PlacementOf(gameObject());
}

bool RectTransform::GetScreenRect(Rect2D& out) const {
    const RectPlacement p = Placement();
    if (p.canvas == nullptr || p.canvas->isWorldSpace()) return false;
    out = CanvasToScreenRect(*p.canvas, p.CanvasRect());
    return true;
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) const {
    const RectPlacement p = Placement();
    const UiRect r = p.CanvasRect();
    const Vector2 points[4] = {
        {r.x, r.y}, {r.x, r.y + r.height}, {r.x + r.width, r.y + r.height}, {r.x + r.width, r.y}};
    for (int i = 0; i < 4; ++i) {
        if (p.canvas != nullptr && p.canvas->isWorldSpace()) {
            corners[i] = p.canvas->transform().TransformPoint(Vector3(points[i], 0.0f));
        } else if (p.canvas != nullptr) {
            const float k = p.canvas->scaleFactor();
            const float height = static_cast<float>(Application::screenHeight());
            // After the flip, the lower corners have the larger y.
            corners[i] = Vector3(points[i].x * k, height - points[i].y * k, 0.0f);
        } else {
            corners[i] = Vector3(points[i], 0.0f);
        }
    }
}

// Pivot and local scale stay as they are, so a scale other than 1 still makes the result differ
// from the parent's rectangle.
void RectTransform::Stretch() {
    anchorMin = {0.0f, 0.0f};
    anchorMax = {1.0f, 1.0f};
    anchoredPosition = {0.0f, 0.0f};
    sizeDelta = {0.0f, 0.0f};
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect,
                                                              const Vector2& screenPoint, const Camera* cam,
                                                              Vector2& localPoint) {
    const RectPlacement p = rect.Placement();
    if (p.canvas == nullptr) return false;
    // Guards the division by p.scale at the end.
    if (std::fabs(p.scale.x) < math::kEpsilon || std::fabs(p.scale.y) < math::kEpsilon) return false;
    Vector2 canvasPoint{0.0f};
    if (p.canvas->isWorldSpace()) {
        CanvasCameras* cameras = CanvasCameras::Current();
        if (cam == nullptr || cameras == nullptr) return false;
        Vector3 origin{0.0f};
        Vector3 direction{0.0f};
        if (!cameras->ScreenPointToRay(cam, screenPoint, origin, direction)) return false;
        const Transform& plane = p.canvas->transform();
        const Vector3 normal = plane.forward();
        const float along = math::Dot(direction, normal);
        if (std::fabs(along) < math::kEpsilon) return false;  // the ray runs in the canvas plane
        // Ray and plane meet at origin + direction * t; dividing by along means direction need not
        // have unit length.
        const float t = math::Dot(plane.position() - origin, normal) / along;
        if (t < 0.0f) return false;  // the plane is behind the camera
        const Vector3 local = plane.InverseTransformPoint(origin + direction * t);
        canvasPoint = {local.x, local.y};
    } else {
        canvasPoint = ScreenToCanvasPoint(*p.canvas, screenPoint);
    }
    // Reverses the mapping in CanvasRect, giving unscaled units that compare directly with rect().
    localPoint = (canvasPoint - p.pivotPosition) / p.scale;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, const Vector2& screenPoint,
                                                        const Camera* cam) {
    Vector2 local{0.0f};
    // A failed conversion counts as outside; points exactly on an edge count as inside.
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
    return rect.rect().Contains(local);
}

}  // namespace platform
