// The cameras world-space canvases are seen through, when nothing else was installed: the render
// module's enabled cameras.
#include "platform/core/Application.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"

namespace platform {

namespace {
class RenderCanvasCameras final : public CanvasCameras {
public:
    std::vector<const Camera*> Cameras() const override {
        std::vector<const Camera*> out;
        for (const Camera* c : Camera::allCameras()) out.push_back(c);
        return out;
    }
    Rect2D ViewportPixels(const Camera* camera) const override {
        const PixelRect p = camera->pixelRect();  // counted from the bottom, as the GPU does
        const float height = static_cast<float>(Application::screenHeight());
        return {static_cast<float>(p.x), height - static_cast<float>(p.y + p.height),
                static_cast<float>(p.width), static_cast<float>(p.height)};
    }
    bool WorldToScreenPoint(const Camera* camera, const Vector3& world, Vector2& screen) const override {
        const Vector3 s = camera->WorldToScreenPoint(world);
        if (s.z <= 0.0f) return false;
        screen = {s.x, s.y};
        return true;
    }
    bool ScreenPointToRay(const Camera* camera, const Vector2& screen, Vector3& origin,
                          Vector3& direction) const override {
        const Ray ray = camera->ScreenPointToRay(screen);
        origin = ray.origin;
        direction = ray.direction;
        return direction != Vector3(0.0f);
    }
};
}  // namespace

namespace detail {
CanvasCameras& RenderCameras() {
    static RenderCanvasCameras cameras;
    return cameras;
}
}  // namespace detail

}  // namespace platform
