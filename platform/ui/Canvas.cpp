/*
 * Works out which canvas is the root of a UI tree and how many screen pixels one of its units
 * covers. Scale comes from the outermost canvas and the application's screen size, and canvasSize
 * divides the screen by it to get the layout area. Enabled canvases are listed with the UiSystem,
 * and the cameras used for world-space canvases can be swapped through one process-wide pointer.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/ui/UiSystem.h"

namespace platform {

CARCOMBAT_COMPONENT(Canvas);

const EnumTable<RenderMode>& EnumNames(RenderMode) {
    static const EnumTable<RenderMode> table{{"ScreenSpaceOverlay", RenderMode::ScreenSpaceOverlay},
                                             {"ScreenSpaceCamera", RenderMode::ScreenSpaceCamera},
                                             {"WorldSpace", RenderMode::WorldSpace}};
    return table;
}
const EnumTable<ScaleMode>& EnumNames(ScaleMode) {
    static const EnumTable<ScaleMode> table{{"ConstantPixelSize", ScaleMode::ConstantPixelSize},
                                            {"ScaleWithScreenSize", ScaleMode::ScaleWithScreenSize}};
    return table;
}

namespace detail {
CanvasCameras& RenderCameras();  // RenderCanvasCameras.cpp
}  // namespace detail

namespace {
CanvasCameras*& InstalledCameras() {
    static CanvasCameras* cameras = nullptr;
    return cameras;
}
}  // namespace

CanvasCameras* CanvasCameras::Current() {
    CanvasCameras* installed = InstalledCameras();
    return installed != nullptr ? installed : &detail::RenderCameras();
}
// Only the pointer is kept, so the caller must keep the object alive until another, or null, is
// installed.
void CanvasCameras::Install(CanvasCameras* cameras) {
    InstalledCameras() = cameras;
}

// Climbs to the top instead of stopping at the first canvas found, so with several nested canvases
// the outermost wins.
Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
        if (auto* c = o->GetComponent<Canvas>()) root = c;
    }
    return *root;
}

bool Canvas::isRootCanvas() const {
    for (GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
        if (o->GetComponent<Canvas>() != nullptr) return false;
    }
    return true;
}

float Canvas::scaleFactor() const {
    // Recurses once at most, because the canvas returned has none above it. The cast is needed
    // only because rootCanvas is not const.
    if (!isRootCanvas()) return const_cast<Canvas*>(this)->rootCanvas().scaleFactor();
    if (isWorldSpace()) return 1.0f;
    if (scaleMode == ScaleMode::ConstantPixelSize)
        return constantScaleFactor > 0.0f ? constantScaleFactor : 1.0f;
    const float width = static_cast<float>(Application::screenWidth());
    const float height = static_cast<float>(Application::screenHeight());
    // Guards the divisions and logarithms below; a zero size would give an infinite or undefined
    // scale.
    if (width <= 0.0f || height <= 0.0f || referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) {
        return 1.0f;
    }
    // Blending in log space keeps the scale the same whichever ratio the match favours.
    const float logWidth = std::log2(width / referenceResolution.x);
    const float logHeight = std::log2(height / referenceResolution.y);
    const float match = math::Clamp01(matchWidthOrHeight);
    // For a 2560x720 screen, a 1280x720 reference and a match of 0.5, the logs are 1 and 0, the
    // blend is 0.5 and the scale is about 1.41, where a plain average of the ratios would give
    // 1.5.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Vector2 Canvas::canvasSize() const {
    if (isWorldSpace()) {
        const auto* rt = GetComponent<RectTransform>();
        return rt != nullptr ? rt->sizeDelta : Vector2(100.0f, 100.0f);
    }
    // At 1920x1080 with a 1280x720 reference the scale is 1.5, so the size comes back as 1280x720
    // units.
    const float k = scaleFactor();
    return {static_cast<float>(Application::screenWidth()) / k,
            static_cast<float>(Application::screenHeight()) / k};
}

void Canvas::OnEnable() {
    UiSystem::For(*this).Register(*this);
}

void Canvas::OnDisable() {
    if (UiSystem* system = UiSystem::Find(*this)) system->Unregister(*this);
}

}  // namespace platform
