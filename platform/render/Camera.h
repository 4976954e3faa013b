#pragma once
// Cameras: where the scene is seen from and which part of the screen shows it.
//
// Design decisions:
// - A camera looks along its object's forward axis (+z) with its up axis up; +x appears on the
//   right of the picture. fieldOfView is vertical, in degrees.
// - The viewport `rect` is normalised (x, y, width, height) with y from the bottom of the screen,
//   and clipped to the screen: (0, 0.5, 1, 1) shows the upper half, (0, -0.5, 1, 1) the lower half.
//   The projection takes the aspect of the clipped rectangle.
// - Cameras draw in order of `depth` (lower first), equal depths in the order they were switched
//   on. Switching a camera off is switching this component off; its audio listener is separate.
// - Screen points, as the pointer gives them, are pixels with the origin at the top left.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform {

enum class CameraClearFlags { Skybox = 1, SolidColor = 2, Depth = 3, Nothing = 4 };

/// A normalised rectangle, y from the bottom.
struct ViewportRect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 1.0f;
    float height = 1.0f;
    bool operator==(const ViewportRect&) const = default;
};

/// Pixels, y from the bottom (as the GPU counts them).
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const PixelRect&) const = default;
};

/// The part of the screen a normalised rect covers: clipped to 0..1 on both axes.
ViewportRect ClipViewport(const Vector4& rect);
/// That part in pixels of a screen of this size (edges rounded to the nearest pixel).
PixelRect ViewportToPixels(const ViewportRect& viewport, int screenWidth, int screenHeight);

struct Ray {
    Vector3 origin{0.0f};
    Vector3 direction{0.0f, 0.0f, 1.0f};
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    Vector4 rect{0.0f, 0.0f, 1.0f, 1.0f};
    float depth = 0.0f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1.0f};
    int cullingMask = -1;  // layers drawn, one bit each

    /// The first enabled camera tagged "MainCamera", or null.
    static Camera* main();
    /// Every enabled camera in drawing order.
    static std::vector<Camera*> allCameras();

    ViewportRect viewport() const { return ClipViewport(rect); }
    /// The viewport in pixels of the current screen.
    PixelRect pixelRect() const;
    /// Width over height of the viewport on the current screen.
    float aspect() const;

    Matrix4 viewMatrix() const;
    Matrix4 projectionMatrix(float aspectRatio) const;
    /// Screen pixels (top-left origin) and, in z, the distance in front of the camera.
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    /// Normalised viewport coordinates (0..1, y up) and the distance in z.
    Vector3 WorldToViewportPoint(const Vector3& world) const;
    /// The ray through a screen pixel (top-left origin).
    Ray ScreenPointToRay(const Vector2& screen) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Reflect(Fields<Camera>& f) {
        f.field("fieldOfView", &Camera::fieldOfView)
            .field("nearClipPlane", &Camera::nearClipPlane)
            .field("farClipPlane", &Camera::farClipPlane)
            .field("rect", &Camera::rect)
            .field("depth", &Camera::depth)
            .field("clearFlags", &Camera::clearFlags)
            .field("backgroundColor", &Camera::backgroundColor)
            .field("cullingMask", &Camera::cullingMask);
    }

private:
    bool registered_ = false;
};

}  // namespace platform
